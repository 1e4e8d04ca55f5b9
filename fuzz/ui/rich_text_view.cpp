// Any bytes as a marked-up text in the Japanese character view (see
// text_box_fuzz_support.h): every page laid out and drawn four characters at a time, then the
// next page, until the text ends or a malformed tag stops it.
#include "ui/text/rich_text_view.h"
#include "text_box_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TextBoxFuzz::Input in;
    if (!TextBoxFuzz::Read(data, size, in))
        return 0;
    {
        CSurfaceTextView view;
        view.SetLayout(in.layout);
        for (size_t page = 0; page <= in.text.size() + 1; ++page) {
            view.Layout();
            for (size_t step = 0; !view.IsFinished(); ++step) {
                if (step > view.GetRects().size())
                    __builtin_trap();
                view.Draw(1);
            }
            if (!view.HasMoreText())
                break;
            const int32_t before = view.Initial().GetProgress();
            view.Commit();
            if (view.Initial().GetProgress() <= before)
                break; // a malformed tag holds the page where it stands
        }
    }
    TextBoxFuzz::Done();
    return 0;
}
