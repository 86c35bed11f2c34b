#pragma once

#include "platform/core/Component.h"

namespace engine {

class GameObject;

// What a UI object is to a reader of the screen's layout (the layout record, its checks), where
// its components alone do not say: a button, a text or a plain image says itself. Set by the
// code that authors the object; it changes nothing that is drawn or hit.
class LayoutRole final : public Component {
 public:
  enum class Kind {
    Auto,   // by its components: button, text, else image
    Panel,  // a full-screen layer: a dimming, a backdrop
    Card,   // the box of a pop-up or a menu, that what it holds sits on
    Ad,     // the area an ad fills
  };

  // The object's role, added if it has none yet.
  static LayoutRole& Mark(GameObject& object, Kind kind, bool namesPanel = false);

  Kind kind = Kind::Auto;
  // The object is a panel or menu: everything under it belongs to the panel of its name.
  bool namesPanel = false;
};

}  // namespace engine
