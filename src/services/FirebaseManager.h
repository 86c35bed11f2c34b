#pragma once

#include <string_view>

#include "platform/core/Component.h"
#include "platform/net/RemoteConfig.h"

// Brings the remote-configuration service up, registers the built-in defaults (equal to the root
// object's starting tuning values), fetches and activates the remote values and copies them into
// GameManager. One chain a process: the static flags keep a second call, or a second manager,
// from starting another.
class FirebaseManager : public engine::Component {
 public:
  // Starts everything; the analytics service calls it on its first frame.
  void OnFireBase();
  static bool IsFirebaseInitialized() { return _firebaseInitialized; }

  void InitializeFirebase();
  void FetchDataAsync();
  void FetchComplete(engine::TaskStatus fetchTask);
  // Copies the active values into GameManager.instance, then tells it the data is in.
  static void GetRemoteData();
  static void PrintStatus(std::string_view msg);

  engine::DependencyStatus dependencyStatus() const { return _dependencyStatus; }
  // The defaults as registered.
  static engine::RemoteConfigValues::Map RegisteredDefaults();
  // A new app run: the process-wide flags start over.
  static void ResetForNewRun() { _isInitializing = _firebaseInitialized = false; }

 private:
  static inline bool _isInitializing = false;
  static inline bool _firebaseInitialized = false;
  engine::DependencyStatus _dependencyStatus = engine::DependencyStatus::UnavailableOther;
};
