#pragma once

#include <nlohmann/json.hpp>

namespace sim {

class AppProcess;

// The members of a dump's "state" record: scene, prefs, level, tracer, active. scene is null once
// the app has quit; level and tracer are null while no level is loaded; level.number is null for a
// level read from a file.
nlohmann::ordered_json StateRecord(AppProcess& process);

}  // namespace sim
