// The save file's reader on any bytes: whatever "Memoria" holds, reading it never crashes, the
// text we would write back reads back as itself, and a value written over it reads back as
// written.
//
// The input: the file's bytes, followed by a NUL and the bytes of a text to write (when there is
// no NUL, the text is empty).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/save_file.h"

namespace {

using velkoran::MemoryStorage;
using velkoran::SaveFile;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "save file fuzz: %s\n", what);
    std::abort();
}

// Every key the game reads, by its reader's default.
void read_every_key(SaveFile::Block& b) {
    b.num("M", "Money", 0);
    for (int level = 1; level <= 20; ++level) b.num("Diamantes", "D" + std::to_string(level), 0);
    for (const char* k : {"b_random_qty", "b_ship_qty", "b_blaster_qty", "b_button_qty"})
        b.num("Memoria", k, 0);
    for (const char* k :
         {"selected_ship", "selected_blaster", "selected_button", "selected_button2"})
        b.num("Memoria", k, 1001);
    for (int series = 1; series <= 4; ++series)
        for (int i = 1; i <= 10; ++i) b.text("Memoria", std::to_string(series * 1000 + i), "0");
}

// A fresh save file over the given storage, as a later start of the game sees it.
struct Reader {
    SaveFile save;
    explicit Reader(MemoryStorage& mem) {
        save.set_error_output(nullptr);
        save.use(&mem);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = all.find('\0');
    const std::string file(all.substr(0, cut));
    const std::string text = cut == std::string_view::npos ? "" : std::string(all.substr(cut + 1));

    // 1. Any file reads without harm, and what we would write back is a fixed point.
    MemoryStorage mem;
    mem.files[SaveFile::kName] = file;
    Reader first(mem);
    {
        auto b = first.save.open();
        read_every_key(b);
    }
    const std::string written = first.save.to_text();
    {
        MemoryStorage again;
        again.files[SaveFile::kName] = written;
        Reader second(again);
        second.save.open().close();
        if (second.save.to_text() != written)
            fault("the text we write does not read back as itself");
    }

    // 2. A number and a text written over it read back as written, from the file alone.
    double number = 0;
    if (file.size() >= sizeof number) std::memcpy(&number, file.data(), sizeof number);
    if (!std::isfinite(number)) number = 0;
    // Texts are one line: a line end inside one is written as a space.
    std::string expected = text;
    for (char& c : expected)
        if (c == '\r' || c == '\n') c = ' ';
    if (expected.find('\0') != std::string::npos) return 0;  // no caller passes a NUL
    {
        auto b = first.save.open();
        b.set_num("M", "Money", number);
        b.set_text("Memoria", "1001", text);
    }
    if (first.save.unsaved()) fault("a store to memory failed");
    Reader later(mem);
    auto b = later.save.open();
    const double got = b.num("M", "Money", -1);
    if (got != number) fault("a number did not read back");
    if (std::signbit(got) != std::signbit(number)) fault("a number lost its sign");
    if (b.text("Memoria", "1001", "<absent>") != expected) fault("a text did not read back");
    read_every_key(b);
    return 0;
}
