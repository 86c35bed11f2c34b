#pragma once

namespace engine {

// One authored key of an AnimationCurve. Tangents are slopes (value per unit of time); an
// infinite tangent holds the key's value until the next key, as the editor's "constant" keys do.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

}  // namespace engine
