#pragma once

#include "platform/core/Component.h"

// Fits the level drawing to the screen: the narrower the portrait screen, the more world the
// main camera shows. Applied once each time the component becomes active.
class CameraScreenResolution : public engine::Component {
 public:
  // Picks the main camera's orthographic size from its aspect ratio. Without a main camera:
  // an error line and nothing changes.
  void SetCameraOrthoSize();

  // The size for an aspect ratio (width / height, single precision as the camera reports it).
  static float OrthoSizeFor(float aspect);

 protected:
  void OnEnable() override;
};
