#include "shell/internal/UsefulFunctions.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/physics/internal/BoxCollider.h"
#include "platform/physics/internal/SphereCollider.h"

namespace usefulfunctions_test {

// Heard messages go into a shared journal as "object:function(int parameters...)".
class Listener : public engine::Component, public UsefulFunctions::MessageReceiver {
 public:
  // The journal is not owned; it belongs to the test and must be alive whenever a message is sent.
  explicit Listener(std::vector<std::string>& journal) : journal_(&journal) {}
  bool ReceiveMessage(std::string_view functionName,
                      const UsefulFunctions::Parameters& parameters) override {
    // Returning false reports the message as not handled, which is how the "Close" call ends up as
    // a logged error.
    if (functionName != "Open") return false;
    std::string line = gameObject().name() + ":" + std::string(functionName) + "(";
    // any_cast throws for anything but an int, so tests may pass only ints. Each value is followed
    // by a comma, hence "Open(3,4,)".
    for (const std::any& p : parameters) line += std::to_string(std::any_cast<int>(p)) + ",";
    journal_->push_back(line + ")");
    return true;
  }

 private:
  std::vector<std::string>* journal_;
};

// An empty marker: CallFunction picks its targets by this type's name, and the enclosing namespace
// gives the type name test a prefix to drop.
class Door : public engine::Component {};

// Its template argument can carry a namespace of its own, which shows whether shortening stops at
// the outer name.
template <class T>
class Holder : public engine::Component {};

}  // namespace usefulfunctions_test

namespace {

using usefulfunctions_test::Door;
using usefulfunctions_test::Listener;

struct UsefulFunctionsTest : ::testing::Test {
  // A null parent makes a root object. The reference returned lets a caller add a component or
  // deactivate the object in the same expression.
  engine::GameObject& Tagged(const std::string& name, const std::string& tag,
                             engine::GameObject* parent = nullptr) {
    engine::GameObject& go = rt.CreateObject(name, parent);
    go.set_tag(tag);
    return go;
  }
  static std::vector<std::string> Names(const std::vector<engine::GameObject*>& objects) {
    std::vector<std::string> names;
    for (const engine::GameObject* o : objects) names.push_back(o->name());
    return names;
  }
  // Keeps the Info lines in the order they were logged, which makes the visiting order of a search
  // visible.
  static std::vector<std::string> Infos(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
      if (line.level == engine::LogLevel::Info) lines.push_back(line.text);
    return lines;
  }

  // The clock and input are handed to the runtime's constructor, so they have to be declared
  // before it.
  engine::FixedStepClock clock{60};
  engine::ScriptedInput input;
  engine::Runtime rt{engine::RuntimeConfig{}, clock, input};
};

using Strings = std::vector<std::string>;

TEST_F(UsefulFunctionsTest, DrawOverlapSphereKeepsTaggedObjectsOnce) {
  engine::GameObject& enemy = Tagged("Enemy", "Enemy");
  enemy.AddComponent<engine::SphereCollider>();
  enemy.AddComponent<engine::BoxCollider>();  // two colliders, one object
  Tagged("Coin", "Coin").AddComponent<engine::SphereCollider>();
  // This one lies within the sphere but has a tag that is not asked for, while FarEnemy has a
  // wanted tag and lies 10 units away with a radius of 1.
  Tagged("Wall", "Untagged").AddComponent<engine::BoxCollider>();
  engine::GameObject& far = Tagged("FarEnemy", "Enemy");
  far.AddComponent<engine::SphereCollider>();
  far.transform().SetPosition({10, 0, 0});

  EXPECT_EQ(Names(UsefulFunctions::DrawOverlapSphere({0, 0, 0}, 1, {"Enemy", "Coin"})),
            (Strings{"Enemy", "Coin"}));
  // An empty tag list matches nothing; it does not mean that every tag is accepted.
  EXPECT_TRUE(UsefulFunctions::DrawOverlapSphere({0, 0, 0}, 1, {}).empty());
}

TEST_F(UsefulFunctionsTest, GetChildsListsDirectChildrenActiveOrNot) {
  engine::GameObject& parent = rt.CreateObject("Parent");
  engine::GameObject& a = rt.CreateObject("A", &parent);
  // A grandchild, which must not appear in the parent's list; it is found only when A itself is
  // asked.
  rt.CreateObject("A1", &a);
  rt.CreateObject("B", &parent).SetActive(false);

  std::vector<engine::Transform*> children = UsefulFunctions::GetChilds(parent.transform());
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->gameObject().name(), "A");
  EXPECT_EQ(children[1]->gameObject().name(), "B");
  EXPECT_TRUE(UsefulFunctions::GetChilds(a.transform())[0]->gameObject().name() == "A1");
}

TEST_F(UsefulFunctionsTest, CallFunctionBroadcastsToObjectsCarryingTheNamedType) {
  std::vector<std::string> journal;
  engine::GameObject& door = rt.CreateObject("Door");
  door.AddComponent<Door>();
  door.AddComponent<Listener>(journal);
  rt.CreateObject("Hinge", &door).AddComponent<Listener>(journal);
  // Latch is switched off before its listener is added, so it stands for an inactive child below
  // an active target.
  rt.CreateObject("Latch", &door).SetActive(false);
  door.Find("Latch")->AddComponent<Listener>(journal);
  engine::GameObject& wall = rt.CreateObject("Wall");  // a listener, but no Door
  wall.AddComponent<Listener>(journal);
  engine::GameObject& shut = rt.CreateObject("ShutDoor");
  shut.AddComponent<Door>();
  shut.AddComponent<Listener>(journal);
  shut.SetActive(false);

  engine::LogCapture log;
  // Of the four entries only the door is served: the wall has no Door component, the null pointer
  // is passed over and ShutDoor is inactive. The message also goes down to Hinge, after the door's
  // own listener, but not to the inactive Latch. None of these omissions counts as an error.
  UsefulFunctions::CallFunction({&door, &wall, nullptr, &shut}, "Door", "Open", {3, 4});

  EXPECT_EQ(journal, (Strings{"Door:Open(3,4,)", "Hinge:Open(3,4,)"}));
  EXPECT_EQ(log.CountErrors(), 0);

  UsefulFunctions::CallFunction({&door}, "Door", "Close");
  EXPECT_EQ(journal.size(), 2u);
  // Door and Hinge both receive "Close" and return false. One error is logged for the call as a
  // whole, not one for each listener.
  EXPECT_EQ(log.CountErrors(), 1);  // nobody handled it
}

TEST_F(UsefulFunctionsTest, ComponentTypeNameDropsNamespacesOnly) {
  engine::GameObject& go = rt.CreateObject("Go");
  EXPECT_EQ(UsefulFunctions::ComponentTypeName(go.AddComponent<Door>()), "Door");
  // The prefix before Holder goes, but the one inside the angle brackets stays, so cutting at the
  // last "::" would give the wrong name.
  EXPECT_EQ(UsefulFunctions::ComponentTypeName(
                go.AddComponent<usefulfunctions_test::Holder<engine::Vec3>>()),
            "Holder<engine::Vec3>");
}

TEST_F(UsefulFunctionsTest, FindObjectWithTagLogsVisitedChildrenDepthFirst) {
  engine::GameObject& root = Tagged("Root", "Key");  // the parent itself is not a candidate
  engine::GameObject& a = Tagged("A", "Untagged", &root);
  Tagged("A1", "Untagged", &a);
  // Inactive and still expected as the result, so the search does not skip inactive objects.
  Tagged("A2", "Key", &a).SetActive(false);
  Tagged("B", "Key", &root);

  engine::LogCapture log;
  EXPECT_EQ(UsefulFunctions::FindObjectWithTagAllChildren(root.transform(), "Key"),
            root.Find("A/A2"));
  // A2 is logged although it is the match, and B, which also has the tag, is missing because the
  // search ends at the first hit.
  EXPECT_EQ(Infos(log), (Strings{"A", "A1", "A2"}));

  log.Clear();
  EXPECT_EQ(UsefulFunctions::FindObjectWithTagAllChildren(root.transform(), "Lock"), nullptr);
  // Without a match all four descendants are visited, then the closing message is logged and the
  // result is null.
  EXPECT_EQ(Infos(log), (Strings{"A", "A1", "A2", "B", "Child with Tag Not Found"}));
}

TEST_F(UsefulFunctionsTest, FindObjectsWithTagCollectsAllDescendantsDepthFirst) {
  engine::GameObject& root = Tagged("Root", "Key");
  engine::GameObject& a = Tagged("A", "Key", &root);
  Tagged("A1", "Key", &a).SetActive(false);
  Tagged("A2", "Untagged", &a);
  Tagged("B", "Key", &root);

  // A matches and its own children are still searched, so A1 comes between A and B. Root has the
  // tag too but is left out as the starting point.
  EXPECT_EQ(Names(UsefulFunctions::FindObjectsWithTagAllChildren(root.transform(), "Key")),
            (Strings{"A", "A1", "B"}));
  // No match gives an empty list.
  EXPECT_TRUE(UsefulFunctions::FindObjectsWithTagAllChildren(a.transform(), "Lock").empty());
}

}  // namespace
