// The check a plug-in file passes before the loader maps it: a whole shared object of this
// machine loads; a truncated one or a text file is refused, not fatal.
#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostTestSupport.h"
#include "Library.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The end of the file's last loadable segment: a copy cut one byte short of it is a file
// whose segments do not all lie inside it.
size_t LoadedEnd(const std::vector<char>& image)
{
    Elf64_Ehdr header;
    std::memcpy(&header, image.data(), sizeof header);
    size_t end = 0;
    for (int i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment;
        std::memcpy(&segment, image.data() + header.e_phoff + size_t(i) * sizeof segment, sizeof segment);
        if (segment.p_type == PT_LOAD) end = std::max(end, size_t(segment.p_offset + segment.p_filesz));
    }
    return end;
}

class LibraryFile : public testing::Test {
protected:
    void SetUp() override
    {
        Dir = fs::temp_directory_path() / ("gemora-library-" + std::to_string(::getpid()));
        fs::create_directories(Dir);
    }
    void TearDown() override { fs::remove_all(Dir); }

    std::string Write(const std::string& name, const std::vector<char>& bytes)
    {
        const fs::path path = Dir / name;
        std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
        return path.string();
    }

    fs::path Dir;
};

TEST_F(LibraryFile, RefusesWhatTheLoaderCannotMapWhole)
{
    const std::string good = HostFixturePath("HostBox");
    const std::vector<char> image = ReadAll(good);
    ASSERT_GT(image.size(), 8192u);
    std::vector<char> wrongMachine = image;
    wrongMachine[18] = char(wrongMachine[18] ^ 0x7F);  // e_machine, low byte

    struct Case {
        const char* label;
        std::vector<char> bytes;
    };
    const Case refused[] = {
        {"the first 4096 bytes of a plug-in", std::vector<char>(image.begin(), image.begin() + 4096)},
        {"cut one byte short of its last segment",
         std::vector<char>(image.begin(), image.begin() + std::ptrdiff_t(LoadedEnd(image) - 1))},
        {"a text file", std::vector<char>{'n', 'o', 't', ' ', 'E', 'L', 'F', '\n'}},
        {"an empty file", {}},
        {"another machine's code", wrongMachine},
    };
    EXPECT_EQ(CheckLibraryFile(good), "");
    for (const Case& c : refused) {
        const std::string path = Write("Broken.so", c.bytes);
        EXPECT_NE(CheckLibraryFile(path), "") << c.label;
        EXPECT_EQ(OpenLibrary(path), nullptr) << c.label;
        EXPECT_FALSE(LastLibraryError().empty()) << c.label;
    }
    EXPECT_NE(CheckLibraryFile((Dir / "missing.so").string()), "");
    EXPECT_NE(CheckLibraryFile(Dir.string()), "") << "a folder";

    LibraryHandle library = OpenLibrary(good);
    EXPECT_NE(library, nullptr) << LastLibraryError();
    CloseLibrary(library);
}

}  // namespace
