// Any bytes as a marked-up text in the Western word box (see text_box_fuzz_support.h): every
// page laid out and drawn three words at a time, then the next page, until the text ends.
// A page never draws more words than it laid out, and pages always make progress.
#include "ui/text/rich_text_box.h"
#include "text_box_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextBoxFuzz::Input in;
    if (!TextBoxFuzz::Read(data, size, in))
        return 0;
    {
        CSurfaceTextBox box;
        box.SetLayout(in.layout);
        for (size_t page = 0; page <= in.text.size() + 1; ++page) {
            box.Layout();
            for (size_t step = 0; !box.IsFinished(); ++step) {
                if (step > box.GetRects().size())
                    __builtin_trap();
                box.Draw(3);
            }
            if (!box.HasMoreText())
                break;
            const int32_t before = box.Initial().GetProgress();
            box.Commit();
            if (box.Initial().GetProgress() <= before)
                __builtin_trap();
        }
    }
    TextBoxFuzz::Done();
    return 0;
}
