#pragma once
#include <cstddef>
#include <cstdint>

class CApp;
class CScreenBase;
class CWindowMessageListener;
namespace Platform {
class CWindow;
}

// The per-thread context registry: which application and which screen belong to a thread.
struct ThreadContext {
    CApp* app = nullptr;
    CScreenBase* screen = nullptr;
    uint32_t threadId = 0;
};

void RegisterThreadContext(CApp* app);
void UnregisterThreadContext(CApp* app);
// Adds a record not yet bound to a thread (bound by the first thread that registers it).
void AddUnboundThreadContext(CApp* app);
// The number of records (for tests).
size_t ThreadContextCount();
void SetCurrentScreen(CScreenBase* screen);
void ClearCurrentScreen(CScreenBase* screen);
CScreenBase* CurrentScreen();
CApp* CurrentApp();
Platform::CWindow* CurrentWindowHandle();
// 3 when the thread has a screen (it draws to display-format surfaces), else 0.
int CurrentDrawTargetKind();

// Only in a thread that has an application: its window's listener list.
void AddWindowMessageListener(CWindowMessageListener* listener);
void RemoveWindowMessageListener(CWindowMessageListener* listener);
