#pragma once

namespace Platform {

// SIGINT and SIGTERM turn into a close request of the main window instead of ending the
// process at once: Install catches them, Take reports (and clears) one that arrived.
void InstallStopSignals();
bool TakeStopSignal();

} // namespace Platform
