#include "engine/ads/AdsService.h"

#include "engine/ads/BuiltInAdsProvider.h"

namespace engine::ads {

AdsService& AdsService::In(Context& context) {
  if (auto* service = context.Find<AdsService>()) return *service;
  return BuiltInAdsProvider::Install(context);
}

}  // namespace engine::ads
