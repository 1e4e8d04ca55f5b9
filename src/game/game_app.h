#pragma once
#include <string>
#include <vector>

#include "app/app.h"

// The game's application: its window names, and a Main that runs the game root once.
class CGameApp : public CApp {
public:
    CGameApp() = default;
    ~CGameApp() override = default;

    // "Varkel! Tidemarch", class "VARKELAPPLICATION", 800 x 600, caption, system menu and
    // minimise box. Always 0.
    int GetWindowNames(WindowNames& names) override;
    // Builds the game root, runs it and destroys it, whatever its start-up did.
    void Main() override;
};

// The whole program after the platform is set up: records the arguments, lets one copy run
// per program path (a second start brings the first forward and ends), reads the options and
// runs the game until it ends. The process's exit code: 0, or for a scripted run the script's
// result.
int GameMain(const std::string& modulePath, const std::vector<std::string>& arguments);
