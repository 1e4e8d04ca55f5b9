#pragma once
#include <cstdint>
#include <memory>

#include "app/task.h"
#include "gfx/poly/polygon.h"

class CSurface;
class CFolderPictureList;

// The field list's entries: a board and a caption for each of the 16 terrains (terrain 0, the
// bare field, never shows its caption); entry 0 is never drawn.
namespace FieldListEntries {
inline constexpr const char* kListName = "duel/field/field.txt";
inline constexpr int32_t kTerrainCount = 16;
inline int32_t Board(int32_t terrain) { return 2 + 2 * terrain; }
inline int32_t Caption(int32_t terrain) { return 1 + 2 * terrain; }
} // namespace FieldListEntries

// The name of a new terrain, growing, holding and shrinking over the field while the board
// reveals it.
class CTerrainCaption : public CTask {
public:
    explicit CTerrainCaption(CFolderPictureList* list);
    ~CTerrainCaption() override;

    void Start(int32_t terrain);
    void Update() override;
    void Draw(CCanvas* canvas) override;

    int32_t progress = 0;
    int32_t terrain = 0;

private:
    void ReleaseEntry();
    CFolderPictureList* list_;
    int32_t loaded_ = -1;
};

// The field behind all cards: the board of the terrain, the change from one terrain to the
// next with its caption, the marks of blocked monster zones and the marker of a pointed zone.
class CFieldBackdrop : public CTask {
public:
    CFieldBackdrop();
    ~CFieldBackdrop() override;

    // True while a terrain change (its caption) still runs.
    bool IsEnabled() const override;
    void Update() override;
    void Draw(CCanvas* canvas) override;

    void SetTerrain(int32_t terrain);
    // Loads the current terrain's board before its first draw.
    void LoadBoard();
    void SetMarker(int side, int zone);
    void SetZoneMarks(uint32_t mask);
    // The frame counter of zone mark n (0 none, 1-7 playing).
    int32_t ZoneMark(int n) const;

    // Zigzag point b of the reveal path, in board coordinates.
    static Point PathPoint(int32_t b);

    int32_t progress = 0;
    int32_t currentTerrain = 0;
    int32_t targetTerrain = 0;
    int32_t marker = -1;
    uint32_t zoneMarks = 0;

    CTerrainCaption& Caption() { return *caption_; }
    CFolderPictureList* FieldList() { return fieldList_.get(); }

private:
    void SetZoneMark(int n, int32_t value);
    void DrawBoard(CSurface* dst, int32_t terrain);
    void DrawZoneMarks(CSurface* dst);
    void DrawMarker(CSurface* dst);

    std::unique_ptr<CFolderPictureList> fieldList_;
    std::unique_ptr<CFolderPictureList> markList_;
    std::unique_ptr<CTerrainCaption> caption_;
    std::unique_ptr<CSurface> capture_;
};

// The backdrop of the running duel scene (none outside one).
void FieldBackdropSetMarker(int side, int zone);
void FieldBackdropSetZoneMarks(uint32_t mask);
void FieldBackdropSetTerrain(int32_t terrain);
// True while a terrain change still shows (false without a backdrop).
bool FieldBackdropIsAnimating();
