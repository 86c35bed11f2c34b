#pragma once

namespace Tavro::Pathlet {

// The trace record of a signal's raise, when a trace is on; compiled once here, so that the signal
// template, which every game file includes through the event hub, sees neither the trace nor the
// JSON library.
void TraceSignal(const char* name);
void TraceSignal(const char* name, bool payload);
// A payload type with no record of its own is refused here rather than converted to bool.
template <class T>
void TraceSignal(const char* name, T payload) = delete;

}  // namespace Tavro::Pathlet
