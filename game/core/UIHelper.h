#pragma once
// Scales the user interface to the device, finds controls by name, and tells whether the pointer
// is over the interface. The scale's state belongs to the active scene: a main scene built anew
// starts it afresh.
#include <string>
#include <vector>

#include "engine/core/MonoSingleton.h"
#include "engine/ui/CanvasScaler.h"

class UIHelper : public engine::MonoSingleton<UIHelper> {
 public:
  static constexpr float referenceDPI = 96.0f;
  static constexpr float referenceUIScale = 1.0f;
  static constexpr float minScreenPixels = 670.0f;
  static float& lastScaleFactor();   // starts 0
  static float& lastScreenHeight();  // starts 0; kept, never used
  static engine::Ref<engine::ui::CanvasScaler>& canvasScaler();
  static float& referenceWidth();   // starts 1920
  static float& referenceHeight();  // starts 1080
  static float& lastWidth();        // starts 0
  static float& coverWidth();       // starts 1000: each half of the cover

  // The screen's dots per inch; 96 when the device reports 1 or less.
  static float dpi();
  static void UpdateUIScale(bool forceUpdate);

  // The first component of class T named `name`, depth-first from `parent` itself, inactive
  // objects included; none when there is none.
  template <class T>
  static T* FindObject(engine::SceneObject& parent, const std::string& name) {
    for (T* c : parent.GetComponentsInChildren<T>(true))
      if (c->GetObject().Name() == name) return c;
    return nullptr;
  }
  // Every component of class T on `parent` and below, inactive ones included, depth-first.
  template <class T>
  static std::vector<T*> GetObject(engine::SceneObject& parent) {
    return parent.GetComponentsInChildren<T>(true);
  }
  using Component::GetObject;

  static bool IsPointerOverUI();
  static bool IsOverUI() { return IsPointerOverUI(); }
};
