/*
 * Plays the tutorial stroke: while the flag is up, each frame moves the tube's clip end to the
 * projector's percent. Enabling the component restarts it.
 */
#include "puzzle/TutorialFollower.h"

#include "platform/core/MainThread.h"

namespace Tavro::Pathlet {

void TutorialFollower::StartTutorial() {
  engine::MainThread::Check("TutorialFollower.StartTutorial");
  if (engine::SplineFollower* follower = splineFollower.get()) {
    follower->SetPercent(0);
    follower->RebuildImmediate();
  }
  // Raised even without a follower, since Update needs just the projector and the tube.
  isTutorialStart = true;
}

void TutorialFollower::StopTutorial() {
  // The tube keeps the clip it last had.
  isTutorialStart = false;
}

void TutorialFollower::OnEnable() {
  StartTutorial();
}

void TutorialFollower::Update() {
  if (!isTutorialStart) return;
  engine::SplineProjector* projector = splineProjector.get();
  engine::TubeGenerator* tube = tubeGenerator.get();
  if (projector && tube) tube->SetClipTo(projector->GetPercent());
}

void TutorialFollower::OnDisable() {
  isTutorialStart = false;
}

}  // namespace Tavro::Pathlet
