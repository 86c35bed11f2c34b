#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/spline/SplineComputer.h"  // SplineProjector.h needs it complete
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineProjector.h"
#include "platform/spline/TubeGenerator.h"

namespace Tavro::Pathlet {

// A self-running demonstration of a stroke: the follower carries a guide along the spline and
// the tube grows behind it, ending wherever the projector finds the guide. Runs while active and
// starts over from the beginning of the spline each time it is shown.
class TutorialFollower : public engine::Component {
 public:
  engine::Ref<engine::SplineFollower> splineFollower;
  engine::Ref<engine::SplineProjector> splineProjector;
  engine::Ref<engine::TubeGenerator> tubeGenerator;  // clip-from stays as authored
  bool isTutorialStart = false;

  // Puts the guide back at the start in this very frame, then runs.
  void StartTutorial();
  // The tube keeps its current clip range.
  void StopTutorial();

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace Tavro::Pathlet
