// A loaded native ad: its assets (texts and picture names) for the game to lay out in its
// own panel, and the registration of the scene objects that show each asset. The first
// successful registration is the ad's impression (traced as "show").
#pragma once
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/ads/HouseAd.h"

namespace gg {

class AdNetwork;
class GameObject;

class NativeAd {
 public:
  NativeAd(AdNetwork& network, HouseAd creative);

  std::string GetHeadlineText() const { return creative_.title; }
  std::string GetBodyText() const { return creative_.body; }
  std::string GetCallToActionText() const { return creative_.callToAction; }
  std::string GetAdvertiserText() const { return creative_.advertiser; }
  // Picture names under content/art ("" when the ad has none).
  std::string GetIconTexture() const { return creative_.icon; }
  std::string GetAdChoicesLogoTexture() const { return "icon_info"; }
  std::vector<std::string> GetImageTextures() const { return creative_.images; }

  // Each returns false (and registers nothing) for a missing object.
  bool RegisterHeadlineTextGameObject(GameObject* object);
  bool RegisterBodyTextGameObject(GameObject* object);
  bool RegisterCallToActionGameObject(GameObject* object);
  bool RegisterAdvertiserTextGameObject(GameObject* object);
  bool RegisterIconImageGameObject(GameObject* object);
  bool RegisterAdChoicesLogoGameObject(GameObject* object);
  // The number of objects registered.
  size_t RegisterImageGameObjects(const std::vector<GameObject*>& objects);

  bool impressionRecorded() const { return impression_; }
  const HouseAd& creative() const { return creative_; }
  GameObject* headlineObject() const { return headline_.get(); }
  GameObject* iconObject() const { return icon_.get(); }
  const std::vector<ObjRef>& imageObjects() const { return images_; }

 private:
  bool Register(ObjRef& slot, GameObject* object);

  AdNetwork& network_;
  HouseAd creative_;
  ObjRef headline_, body_, callToAction_, advertiser_, icon_, adChoices_;
  std::vector<ObjRef> images_;
  bool impression_ = false;
};

}  // namespace gg
