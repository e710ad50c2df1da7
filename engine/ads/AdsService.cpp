/*
 * Finds the context's ads service, installing the built-in provider on a call that finds none, and
 * names ad kinds.
 */
#include "engine/ads/AdsService.h"

#include "engine/ads/BuiltInAdsProvider.h"

namespace engine::ads {

const char* AdKindName(AdKind kind) { return kind == AdKind::Rewarded ? "rewarded" : "interstitial"; }

AdsService& AdsService::In(Context& context) {
  if (auto* service = context.Find<AdsService>()) return *service;
  return BuiltInAdsProvider::Install(context);
}

}  // namespace engine::ads
