#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "screens/duel/duel_scene_links.h"

namespace TestSupport {

// The menus' file chooser and warning box as a script: each file dialog takes the next answer
// (cancelled, or a chosen path) and closes after a few frames' questions; each warning closes
// likewise. Every opening is logged. Installed for its lifetime.
class ScriptedMenuDialogs final : public IDuelMenuDialogs {
public:
    struct FileAnswer {
        bool cancelled = true;
        std::string path;
    };
    struct Opening {
        std::string kind; // "file" or "warning"
        int32_t mode = 0;
        std::string folder, mask;
        uint32_t messageId = 0;
    };

    explicit ScriptedMenuDialogs(int closeAfter = 2) : closeAfter_(closeAfter) { DuelMenuDialogs::Set(this); }
    ~ScriptedMenuDialogs() override { DuelMenuDialogs::Set(nullptr); }
    ScriptedMenuDialogs(const ScriptedMenuDialogs&) = delete;
    ScriptedMenuDialogs& operator=(const ScriptedMenuDialogs&) = delete;

    std::unique_ptr<IDuelMenuDialog> OpenFileDialog(int32_t mode, const char* folder, const char* mask) override
    {
        openings.push_back({"file", mode, folder ? folder : "", mask ? mask : "", 0});
        FileAnswer answer;
        if (!fileAnswers.empty()) {
            answer = fileAnswers.front();
            fileAnswers.pop_front();
        }
        return std::make_unique<Dialog>(closeAfter_, answer);
    }
    std::unique_ptr<IDuelMenuDialog> OpenWarning(uint32_t messageId) override
    {
        openings.push_back({"warning", 0, "", "", messageId});
        return std::make_unique<Dialog>(closeAfter_, FileAnswer{});
    }

    std::deque<FileAnswer> fileAnswers;
    std::vector<Opening> openings;

private:
    class Dialog final : public IDuelMenuDialog {
    public:
        Dialog(int closeAfter, FileAnswer answer) : left_(closeAfter), answer_(std::move(answer)) {}
        bool IsClosed() override { return left_-- <= 0; }
        bool IsCancelled() override { return answer_.cancelled; }
        std::string SelectedPath() override { return answer_.cancelled ? std::string() : answer_.path; }

    private:
        int left_;
        FileAnswer answer_;
    };

    int closeAfter_;
};

// A LAN link whose peer has left or not, counting the closes; installed for its lifetime.
class FixedLanLink final : public IDuelLanLink {
public:
    explicit FixedLanLink(bool peerLeft) : peerLeft_(peerLeft) { DuelLanLink::Set(this); }
    ~FixedLanLink() override { DuelLanLink::Set(nullptr); }
    FixedLanLink(const FixedLanLink&) = delete;
    FixedLanLink& operator=(const FixedLanLink&) = delete;

    bool PeerLeft() override { return peerLeft_; }
    bool IsWaiting() override { return false; }
    void LanClose() override { ++closes; }
    int closes = 0;

private:
    bool peerLeft_;
};

} // namespace TestSupport
