#include "support/connect_data_writer.h"

#include "support/layout_writer.h"
#include "support/picture_folder_writer.h"

namespace TestSupport {

void WriteConnectData(const std::string& root)
{
    const std::string folder = root + "/data/J/lan_duel/";
    LayoutFileWriter list;
    for (int32_t i = 0; i < kConnectEntries; ++i) {
        const ConnectPlace& p = kConnectLayout[i];
        // Two digits: the list keeps its entries in the order of their names.
        const std::string name =
            std::string("c") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10) + ".bmp";
        WriteFramedPicture(folder + name, p.w, p.h, ConnectColour(i));
        list.Entry(name, p.x * 1000 + p.y);
    }
    list.Write(folder + "connect.txt");
}

} // namespace TestSupport
