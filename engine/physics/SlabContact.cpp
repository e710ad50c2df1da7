#include "engine/physics/SlabContact.h"

#include <cmath>

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>

namespace engine::physics {
namespace {

constexpr int kSlabShapeType = CUSTOM_POLYHEDRAL_SHAPE_TYPE;

class SlabShape : public btBoxShape {
 public:
  explicit SlabShape(const btVector3& halfExtents) : btBoxShape(halfExtents) { m_shapeType = kSlabShapeType; }
};

// A box is its inner box (its half extents less the margin) grown by a sphere of the margin's
// radius. Against a flat face that rounded box touches at the inner corners, each pushed out by
// the radius along the face's normal: every inner corner near the face is a contact point, so a
// box lying flat holds four at once, and one on its edge two, on the rounded edge's lowest line.
class BoxOnSlab : public btActivatingCollisionAlgorithm {
 public:
  BoxOnSlab(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
            const btCollisionObjectWrapper* b, bool slabFirst)
      : btActivatingCollisionAlgorithm(info, a, b), slabFirst_(slabFirst) {}

  ~BoxOnSlab() override {
    if (manifold_) m_dispatcher->releaseManifold(manifold_);
  }

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b, const btDispatcherInfo&,
                        btManifoldResult* result) override {
    if (!manifold_) manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
    result->setPersistentManifold(manifold_);
    const btCollisionObjectWrapper* boxSide = slabFirst_ ? b : a;
    const btCollisionObjectWrapper* slabSide = slabFirst_ ? a : b;
    const auto& box = *static_cast<const btBoxShape*>(boxSide->getCollisionShape());
    const auto& slab = *static_cast<const btBoxShape*>(slabSide->getCollisionShape());
    const btTransform& slabPose = slabSide->getWorldTransform();
    const btTransform boxInSlab = slabPose.inverseTimes(boxSide->getWorldTransform());
    const btVector3 inner = box.getHalfExtentsWithoutMargin();
    const btVector3 top = slab.getHalfExtentsWithMargin();
    const btScalar radius = box.getMargin();
    const btVector3 up = slabPose.getBasis().getColumn(1);
    const btScalar reach = manifold_->getContactBreakingThreshold();
    for (int i = 0; i < 8; ++i) {
      const btVector3 corner(i & 1 ? inner.x() : -inner.x(), i & 2 ? inner.y() : -inner.y(),
                             i & 4 ? inner.z() : -inner.z());
      const btVector3 local = boxInSlab(corner);
      if (std::abs(local.x()) > top.x() || std::abs(local.z()) > top.z()) continue;
      const btScalar distance = local.y() - top.y() - radius;
      if (distance >= reach) continue;
      const btVector3 onSlab = slabPose(btVector3(local.x(), top.y(), local.z()));
      // Bullet's normal points from the second body to the first, and the point lies on the second.
      if (slabFirst_)
        result->addContactPoint(-up, onSlab + up * distance, distance);
      else
        result->addContactPoint(up, onSlab, distance);
    }
    result->refreshContactPoints();
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_) manifolds.push_back(manifold_);
  }

 private:
  btPersistentManifold* manifold_ = nullptr;
  bool slabFirst_;
};

struct BoxOnSlabCreate : btCollisionAlgorithmCreateFunc {
  explicit BoxOnSlabCreate(bool slabFirst) { m_swapped = slabFirst; }

  btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                 const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b) override {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(BoxOnSlab));
    return new (memory) BoxOnSlab(info, a, b, m_swapped);
  }
};

}  // namespace

std::unique_ptr<btBoxShape> MakeSlabShape(const btVector3& halfExtents) {
  return std::make_unique<SlabShape>(halfExtents);
}

void RegisterSlabContact(btCollisionDispatcher& dispatcher) {
  static BoxOnSlabCreate boxFirst(false), slabFirst(true);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, kSlabShapeType, &boxFirst);
  dispatcher.registerCollisionCreateFunc(kSlabShapeType, BOX_SHAPE_PROXYTYPE, &slabFirst);
}

}  // namespace engine::physics
