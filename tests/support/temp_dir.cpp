#include "support/temp_dir.h"

#include <atomic>
#include <filesystem>
#include <random>
#include <stdexcept>

namespace TestSupport {

namespace fs = std::filesystem;

TempDir::TempDir()
{
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p =
            fs::temp_directory_path() / ("varkel-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (fs::create_directory(p, ec)) {
            path_ = p.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::File(const std::string& relative) const { return path_ + "/" + relative; }

} // namespace TestSupport
