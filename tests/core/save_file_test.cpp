// The save file "Memoria": blocks, defaults, the bulk writes, files from other tools, damaged
// files, failures to store, and the cache that serves an unchanged file from memory.
#include "core/save_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/records.h"
#include "core/trace.h"
#include "core/world.h"
#include "tests/support/temp_folder.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

struct Fixture {
    TempFolder dir;
    FolderStorage storage{dir.path()};
    SaveFile save;
    Fixture() {
        save.set_error_output(nullptr);
        save.use(&storage);
    }
};

TEST(SaveFile, AMissingFileReadsEveryReadersDefault) {
    Fixture f;
    auto b = f.save.open();
    EXPECT_EQ(b.num("M", "Money", 0), 0);
    EXPECT_EQ(b.num("Diamantes", "D7", 0), 0);
    // The selection keys default differently by reader: the flight and the inventory.
    EXPECT_EQ(b.num("Memoria", "selected_ship", 1001), 1001);
    EXPECT_EQ(b.num("Memoria", "selected_ship", 0), 0);
    EXPECT_EQ(b.text("Memoria", "1005", "0"), "0");
    b.close();
    EXPECT_FALSE(fs::exists(f.dir.file("Memoria"))) << "reading alone writes nothing";
}

TEST(SaveFile, WritesAreStoredAtCloseAndReadBackAsWritten) {
    Fixture f;
    {
        auto b = f.save.open();
        b.set_num("M", "Money", 1500);
        b.set_num("Diamantes", "D3", 2);
        b.set_num("Memoria", "odd", 0.1 + 0.2);
        b.set_text("Memoria", "1004", "1");
        EXPECT_FALSE(fs::exists(f.dir.file("Memoria"))) << "nothing is stored before the close";
    }
    EXPECT_EQ(f.dir.read("Memoria"),
              "[M]\nMoney = 1500\n\n[Diamantes]\nD3 = 2\n\n[Memoria]\nodd = 0.30000000000000004\n"
              "1004 = 1\n");
    SaveFile again;  // a later run of the program
    again.use(&f.storage);
    auto b = again.open();
    EXPECT_EQ(b.num("M", "Money", 0), 1500);
    EXPECT_EQ(b.num("Memoria", "odd", 0), 0.1 + 0.2);
    EXPECT_EQ(b.text("Memoria", "1004", "0"), "1");
    EXPECT_EQ(b.num("Memoria", "1004", 0), 1) << "a text key still reads as a number";
}

TEST(SaveFile, EraseProgressWritesEveryKeyInItsOrderAndKeepsTheSelections) {
    MemoryStorage mem;
    SaveFile save;
    save.use(&mem);
    std::vector<std::string> writes;
    save.set_listener([&](const SaveEvent& e) {
        if (e.kind != SaveEvent::Kind::Write) return;
        writes.push_back(
            std::string(e.section) + "/" + std::string(e.key) + "=" +
            (e.is_text ? std::string(e.text) : std::to_string(static_cast<int>(e.number))));
    });
    {
        auto b = save.open();
        b.set_num("Memoria", "selected_ship", 1007);
        b.set_text("Memoria", "1007", "1");
        b.set_num("Diamantes", "D4", 3);
        b.set_num("M", "Money", 900);
    }
    const int stores_before = mem.replaces;
    writes.clear();
    save.erase_progress();
    EXPECT_EQ(mem.replaces, stores_before + 1) << "one block, one store";

    std::vector<std::string> expected;
    for (int l = 1; l <= 20; ++l) expected.push_back("Diamantes/D" + std::to_string(l) + "=0");
    for (const char* k : {"b_random_qty", "b_ship_qty", "b_button_qty", "b_blaster_qty"})
        expected.push_back(std::string("Memoria/") + k + "=0");
    expected.push_back("M/Money=0");
    for (int s = 1; s <= 4; ++s)
        for (int i = 1; i <= 10; ++i)
            expected.push_back("Memoria/" + std::to_string(s * 1000 + i) + "=" +
                               (i == 1 ? "1" : "0"));
    EXPECT_EQ(writes, expected);

    auto b = save.open();
    EXPECT_EQ(b.num("Memoria", "selected_ship", 1001), 1007) << "the selection stays";
    EXPECT_EQ(b.text("Memoria", "1007", "0"), "0") << "held as \"0\", not absent";
    EXPECT_EQ(b.num("Diamantes", "D4", 0), 0);
}

TEST(SaveFile, StarterGrantOwnsTheFourFirstSkins) {
    SaveFile save;
    {
        auto b = save.open();
        b.set_text("Memoria", "2001", "0");
    }
    save.grant_starters();
    auto b = save.open();
    for (const char* k : {"1001", "2001", "3001", "4001"})
        EXPECT_EQ(b.text("Memoria", k, "0"), "1");
    EXPECT_EQ(b.text("Memoria", "1002", "absent"), "absent");
}

TEST(SaveFile, AFileWrittenByHandOrAnotherToolReadsTheSameValues) {
    Fixture f;
    f.dir.write("Memoria",
                "\xEF\xBB\xBF; made by hand\r\n"
                "[Memoria]\r\n"
                "# comment\r\n"
                "b_ship_qty=4\r\n"
                "  selected_ship   =   1003  \r\n"
                "1003 = \"1\"\r\n"
                "1004: '0'\r\n"
                "\r\n"
                "[Diamantes]\r\n"
                "d2 = 3 ; a note after the number\r\n"
                "[M]\r\n"
                "Money = \"2500\"\r\n");
    auto b = f.save.open();
    EXPECT_EQ(b.num("Memoria", "b_ship_qty", 0), 4);
    EXPECT_EQ(b.num("Memoria", "selected_ship", 0), 1003);
    EXPECT_EQ(b.text("Memoria", "1003", "0"), "1");
    EXPECT_EQ(b.text("Memoria", "1004", "x"), "0");
    EXPECT_EQ(b.num("Diamantes", "D2", 0), 3) << "keys match whatever their case";
    EXPECT_EQ(b.num("M", "Money", 0), 2500);
    EXPECT_TRUE(f.save.backup_name().empty());
}

TEST(SaveFile, RoundTripThroughPythonConfigparser) {
    if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3";
    Fixture f;
    {
        auto b = f.save.open();
        b.set_num("M", "Money", 1234);
        b.set_num("Diamantes", "D20", 3);
        b.set_text("Memoria", "3005", "1");
        b.set_num("Memoria", "selected_button", 3005);
    }
    // Python reads what we wrote, changes a value and writes the file back its own way.
    const std::string script =
        "import configparser,sys\n"
        "c=configparser.ConfigParser()\n"
        "c.read(sys.argv[1],encoding='utf-8-sig')\n"
        "assert c['M']['Money']=='1234', c['M']['Money']\n"
        "assert c['Memoria']['3005']=='1'\n"
        "c['Diamantes']['D5']='2'\n"
        "c['M']['Money']=str(int(c['M']['Money'])+1)\n"
        "with open(sys.argv[1],'w') as fh: c.write(fh)\n";
    f.dir.write("edit.py", script);
    const std::string cmd = "python3 " + f.dir.file("edit.py") + " " + f.dir.file("Memoria");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << f.dir.read("Memoria");
    auto b = f.save.open();
    EXPECT_EQ(b.num("M", "Money", 0), 1235)
        << "the other program's change is seen at the next open";
    EXPECT_EQ(b.num("Diamantes", "D5", 0), 2);
    EXPECT_EQ(b.num("Diamantes", "D20", 0), 3);
    EXPECT_EQ(b.num("Memoria", "selected_button", 0), 3005);
    EXPECT_EQ(b.text("Memoria", "3005", "0"), "1");
}

// Damaged files read what they can, never crash, and the original is kept before the first
// write over it.
TEST(SaveFile, DamagedFilesReadWhatTheyCanAndKeepABackup) {
    struct Case {
        const char* what;
        std::string text;
        double money;  // what "Money" then reads (default -1)
        bool kept;     // the original is kept aside before the first write
    };
    std::string random_bytes;
    for (int i = 0; i < 600; ++i) random_bytes += static_cast<char>((i * 7919 + 13) % 256);
    const std::string long_line = "[M]\nnote = " + std::string(100000, 'x') + "\nMoney = 42\n";
    const Case cases[] = {
        {"empty", "", -1, false},
        {"random bytes", random_bytes, -1, true},
        {"truncated mid-line", "[M]\nMoney = 77\n[Diaman", 77, true},
        {"a header only", "[M]\n", -1, false},
        {"a very long line", long_line, 42, false},
        {"duplicate keys: the last one holds", "[M]\nMoney = 1\nMoney = 2\n", 2, false},
        {"a line without '='", "[M]\nMoney = 5\ngarbage\n", 5, true},
        {"a NUL byte inside", std::string("[M]\nMoney = 9\n\0[x]\n", 18), 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.dir.write("Memoria", c.text);
        {
            auto b = f.save.open();
            EXPECT_EQ(b.num("M", "Money", -1), c.money);
            b.set_num("Diamantes", "D1", 1);
        }
        EXPECT_TRUE(f.save.last_error().empty()) << f.save.last_error();
        if (c.kept) {
            EXPECT_EQ(f.save.backup_name(), "Memoria.damaged");
            EXPECT_EQ(f.dir.read("Memoria.damaged"), c.text);
        } else {
            EXPECT_FALSE(fs::exists(f.dir.file("Memoria.damaged")));
        }
        auto b = f.save.open();
        EXPECT_EQ(b.num("Diamantes", "D1", 0), 1);
        EXPECT_EQ(b.num("M", "Money", -1), c.money) << "what could be read is written back";
    }
}

// What Python's configparser reads from a file: "section<TAB>key<TAB>value" a line, keys as it
// lowers them, or "ERROR <kind>" when it refuses the file.
std::string configparser_view(const TempFolder& dir, const std::string& name) {
    dir.write("view.py",
              "import configparser,sys\n"
              "c=configparser.ConfigParser(interpolation=None)\n"
              "try: c.read(sys.argv[1],encoding='utf-8-sig')\n"
              "except configparser.Error as e: print('ERROR',type(e).__name__); sys.exit(0)\n"
              "for s in c.sections():\n"
              "  for k,v in c[s].items(): print(s+'\\t'+k+'\\t'+v)\n");
    const std::string cmd = "python3 " + dir.file("view.py") + " " + dir.file(name);
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// Odd files from other editors and tools, read, then rewritten by a store: each reads here as
// configparser reads it, and configparser reads the rewritten file the same. A file that
// configparser cannot read either is kept as it was: aside when its damage loses a line, and
// with its keys before the first section where they stood.
TEST(SaveFile, OddFilesReadAndRewriteAsConfigparserReadsThem) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the browser build runs no other programs";
#endif
    if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no python3";
    struct Case {
        const char* what;
        std::string text;
        std::string view;  // what configparser reads, checked here against python3 too
        std::vector<std::tuple<const char*, const char*, const char*>> reads;  // ours
        bool kept;                                                             // aside
        const char* starts;  // how the rewritten file begins
    };
    const Case cases[] = {
        {"CR-only line ends",
         "[M]\rMoney = 1500\r[Memoria]\rb_ship_qty = 2\r1003 = 1\r",
         "M\tmoney\t1500\nMemoria\tb_ship_qty\t2\nMemoria\t1003\t1\n",
         {{"M", "Money", "1500"}, {"Memoria", "b_ship_qty", "2"}, {"Memoria", "1003", "1"}},
         false,
         "[M]\nMoney = 1500\n"},
        {"mixed line ends",
         "[M]\r\nMoney = 7\n[Memoria]\rb_ship_qty = 2\r\n\r1003 = 1",
         "M\tmoney\t7\nMemoria\tb_ship_qty\t2\nMemoria\t1003\t1\n",
         {{"M", "Money", "7"}, {"Memoria", "b_ship_qty", "2"}, {"Memoria", "1003", "1"}},
         false,
         "[M]\nMoney = 7\n"},
        {"CR-only with a line that is no key",
         "[M]\rMoney = 5\rgarbage\r",
         "ERROR ParsingError\n",
         {{"M", "Money", "5"}},
         true,
         "[M]\nMoney = 5\n"},
        {"keys before any section",
         "note = by hand\n[M]\nMoney = 5\n",
         "ERROR MissingSectionHeaderError\n",
         {{"", "note", "by hand"}, {"M", "Money", "5"}},
         false,
         "note = by hand\n\n[M]\nMoney = 5\n"},
        {"a section header with a bracket inside",
         "[M]\nMoney = 5000\n[M]x]\nMoney = 1\n",
         "M\tmoney\t5000\nM]x\tmoney\t1\n",
         {{"M", "Money", "5000"}, {"M]x", "Money", "1"}},
         false,
         "[M]\nMoney = 5000\n\n[M]x]\nMoney = 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        f.dir.write("Memoria", c.text);
        EXPECT_EQ(configparser_view(f.dir, "Memoria"), c.view);
        {
            auto b = f.save.open();
            for (const auto& [section, key, value] : c.reads)
                EXPECT_EQ(b.text(section, key, "absent"), value) << key;
            b.set_num("Diamantes", "D1", 1);
        }
        EXPECT_EQ(fs::exists(f.dir.file("Memoria.damaged")), c.kept);
        if (c.kept) {
            EXPECT_EQ(f.dir.read("Memoria.damaged"), c.text);
        }
        const std::string now = f.dir.read("Memoria");
        EXPECT_EQ(now.rfind(c.starts, 0), 0u) << now;
        std::string view = configparser_view(f.dir, "Memoria");
        if (c.view.rfind("ERROR", 0) != 0) {
            EXPECT_EQ(view, c.view + "Diamantes\td1\t1\n");
        } else if (!c.kept) {
            EXPECT_EQ(view, c.view) << "refused as the original was";
        }
    }
}

// Whole numbers go in digits, at any size a double holds every whole number to, so other
// tools' integer readers take them; other numbers in the shortest form that reads back.
TEST(SaveFile, WholeNumbersAreStoredAsDigits) {
    Fixture f;
    {
        auto b = f.save.open();
        b.set_num("M", "Money", 1000000);
        b.set_num("Memoria", "big", 9007199254740992.0);
        b.set_num("Memoria", "odd", 0.1 + 0.2);
        b.set_num("Memoria", "huge", 1e300);
    }
    EXPECT_EQ(f.dir.read("Memoria"),
              "[M]\nMoney = 1000000\n\n[Memoria]\nbig = 9007199254740992\n"
              "odd = 0.30000000000000004\nhuge = 1e+300\n");
    SaveFile again;
    again.use(&f.storage);
    auto b = again.open();
    EXPECT_EQ(b.num("M", "Money", 0), 1000000);
    EXPECT_EQ(b.num("Memoria", "big", 0), 9007199254740992.0);
    EXPECT_EQ(b.num("Memoria", "huge", 0), 1e300);
    if (std::system("python3 -c 'import configparser' >/dev/null 2>&1") == 0) {
        f.dir.write("ints.py",
                    "import configparser,sys\n"
                    "c=configparser.ConfigParser()\n"
                    "c.read(sys.argv[1])\n"
                    "assert c.getint('M','Money')==1000000\n"
                    "assert c.getint('Memoria','big')==9007199254740992\n");
        const std::string cmd = "python3 " + f.dir.file("ints.py") + " " + f.dir.file("Memoria");
        EXPECT_EQ(std::system(cmd.c_str()), 0);
    }
}

// A save grown large with another program's keys: `key=value` lines in a section of its own,
// to about `size` bytes, after the game's progress.
std::string crowded_save(std::size_t size) {
    std::string text =
        "[M]\nMoney = 97500\n\n[Diamantes]\nD1 = 3\n\n[Memoria]\nselected_ship = 1004\n"
        "1004 = 1\nb_ship_qty = 2\n\n[mods]\n";
    for (int i = 0; text.size() < size; ++i) text += "k" + std::to_string(i) + "=v\n";
    return text;
}

// A file the game accepted stays one it accepts: the lines of other programs are written back
// as they were, and a store that would pass 1 MiB keeps the file aside and writes the game's
// own keys alone.
TEST(SaveFile, AFileNearTheLimitStaysWithinItThroughAPurchaseAndAReward) {
    const std::string near = crowded_save(1039997);
    ASSERT_LE(near.size(), kMaxFileSize);
    for (const std::size_t extra : {std::size_t{0}, kMaxFileSize - near.size()}) {
        SCOPED_TRACE(extra);
        Fixture f;
        // The second round fills the file to the last byte: the next write cannot fit.
        const std::string text =
            near + std::string(extra == 0 ? 0 : extra - 3, 'x') + (extra == 0 ? "" : "=\n");
        ASSERT_LE(text.size(), kMaxFileSize);
        f.dir.write("Memoria", text);
        {
            auto b = f.save.update();  // a Random box for 2500 points
            ASSERT_TRUE(b.at_least("M", "Money", 2500));
            b.add_num("M", "Money", -2500);
            b.add_num("Memoria", "b_random_qty", 1);
        }
        f.save.update().add_num("Memoria", "b_random_qty", 2);  // a watched video
        EXPECT_TRUE(f.save.last_error().empty()) << f.save.last_error();
        const std::string now = f.dir.read("Memoria");
        EXPECT_LE(now.size(), kMaxFileSize);
        SaveFile again;
        again.set_error_output(nullptr);
        again.use(&f.storage);
        auto b = again.open();
        EXPECT_EQ(b.num("M", "Money", 0), 95000);
        EXPECT_EQ(b.num("Diamantes", "D1", 0), 3);
        EXPECT_EQ(b.num("Memoria", "selected_ship", 0), 1004);
        EXPECT_EQ(b.num("Memoria", "b_random_qty", 0), 3);
        EXPECT_EQ(b.num("Memoria", "b_ship_qty", 0), 2);
        if (extra == 0) {
            EXPECT_NE(now.find("\nk86000=v\n"), std::string::npos) << "kept as written";
            EXPECT_TRUE(f.save.backup_name().empty());
        } else {
            EXPECT_EQ(f.save.backup_name(), "Memoria.damaged");
            EXPECT_EQ(f.dir.read("Memoria.damaged").size(), text.size());
            EXPECT_EQ(now.find("k86000"), std::string::npos);
        }
    }
}

// A file larger than any save (1 MiB) is renamed aside whole (no copy), and the game's own
// keys are read from it, so the progress in it plays on; it is said once.
TEST(SaveFile, AnOversizedFileIsRenamedAsideAndItsProgressPlaysOn) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page keeps its save in the browser's storage, not in a folder";
#endif
    Fixture f;
    FILE* err = std::fopen(f.dir.file("said.txt").c_str(), "w+");
    f.save.set_error_output(err);
    const std::string big = crowded_save(kMaxFileSize + 200000);
    f.dir.write("Memoria", big);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.save.open().num("M", "Money", -1), 97500);
    EXPECT_EQ(f.save.open().text("mods", "k5", "absent"), "absent") << "not the game's";
    f.save.open().set_num("Diamantes", "D2", 1);
    std::fclose(err);
    const std::string messages = f.dir.read("said.txt");
    EXPECT_EQ(fs::file_size(f.dir.file("Memoria.damaged")), big.size());
    EXPECT_EQ(f.dir.read("Memoria"),
              "[M]\nMoney = 97500\n\n[Diamantes]\nD1 = 3\nD2 = 1\n\n[Memoria]\n"
              "selected_ship = 1004\n1004 = 1\nb_ship_qty = 2\n");
    EXPECT_EQ(f.save.backup_name(), "Memoria.damaged");
    std::size_t said = 0;
    for (std::size_t at = 0; (at = messages.find("too large", at)) != std::string::npos; ++at)
        ++said;
    EXPECT_EQ(said, 2u) << messages;  // found and read for its progress; then where it went
}

TEST(SaveFile, ALaterDamagedFileNeverOverwritesAnEarlierBackup) {
    Fixture f;
    f.dir.write("Memoria", "first damage\n");
    f.save.open().set_num("M", "Money", 1);
    f.dir.write("Memoria", "second damage\n");
    f.save.open().set_num("M", "Money", 2);
    EXPECT_EQ(f.dir.read("Memoria.damaged"), "first damage\n");
    EXPECT_EQ(f.dir.read("Memoria.damaged-2"), "second damage\n");
    EXPECT_EQ(f.save.backup_name(), "Memoria.damaged-2");
}

// Failures to store: play goes on with the values written, the failure is said once, and
// nothing is claimed stored.
TEST(SaveFile, AStoreThatCannotBeDoneIsSaidOnceAndPlayGoesOn) {
    struct Case {
        const char* what;
        std::function<void(TempFolder&)> spoil;
    };
    const Case cases[] = {
        {"a directory in the file's place",
         [](TempFolder& d) { fs::create_directory(d.file("Memoria")); }},
        {"an unwritable folder", [](TempFolder& d) { ::chmod(d.path().c_str(), 0500); }},
        {"a save folder that is a file", [](TempFolder& d) { d.write("blocked", "x"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (::geteuid() == 0 && std::string(c.what).find("unwritable") != std::string::npos)
            continue;  // root writes anywhere
        TempFolder dir;
        c.spoil(dir);
        FolderStorage storage(std::string(c.what).find("is a file") != std::string::npos
                                  ? dir.file("blocked")
                                  : dir.path());
        std::vector<std::string> events;
        SaveFile save;
        save.set_error_output(nullptr);
        save.set_listener([&](const SaveEvent& e) {
            if (e.kind == SaveEvent::Kind::Error) events.emplace_back(e.text);
        });
        save.use(&storage);
        for (int frame = 0; frame < 3; ++frame) {
            auto b = save.open();
            if (b.num("Diamantes", "D1", 0) < 1) b.set_num("Diamantes", "D1", 1);
            b.set_num("M", "Money", 100 + frame);
        }
        EXPECT_EQ(events.size(), 1u) << "said once";
        EXPECT_FALSE(save.last_error().empty());
        EXPECT_TRUE(save.unsaved());
        auto b = save.open();
        EXPECT_EQ(b.num("Diamantes", "D1", 0), 1) << "the run reads what it wrote";
        EXPECT_EQ(b.num("M", "Money", 0), 102);
    }
}

// A failure streak is said once, with the file's own name and the system's reason, and is one
// trace event; the store that works again ends it and says so once.
TEST(SaveFile, AFailureStreakIsSaidOnceAndItsEndOnce) {
    TempFolder dir;
    dir.write("blocked", "x");  // the save folder's place is taken by a file
    FolderStorage storage(dir.file("blocked"));
    SaveFile save;
    FILE* err = std::fopen(dir.file("said.txt").c_str(), "w");
    save.set_error_output(err);
    int events = 0;
    save.set_listener([&](const SaveEvent& e) { events += e.kind == SaveEvent::Kind::Error; });
    save.use(&storage);
    for (int i = 0; i < 5; ++i) save.update().add_num("M", "Money", 100);
    fs::remove(dir.file("blocked"));
    save.update().add_num("M", "Money", 100);
    save.update().add_num("M", "Money", 100);
    std::fclose(err);
    const std::string said = dir.read("said.txt");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(said.find("velkoran: save file: cannot read " + dir.file("blocked/Memoria") +
                        ": Not a directory"),
              0u)
        << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
    EXPECT_NE(said.find("velkoran: save file: progress saved again\n"), std::string::npos);
    EXPECT_EQ(dir.read("blocked/Memoria"), "[M]\nMoney = 700\n") << "nothing earned is lost";
}

// Another copy that keeps the lock: this copy plays on with its writes, says so once, and they
// go with its next store, done again over what is stored then: a purchase whose points were
// spent meanwhile is dropped, a reward is added to the count stored then.
TEST(SaveFile, ABusyLockKeepsTheBlockForTheNextStoreDoneOverWhatIsStoredThen) {
    MemoryStorage mem;
    mem.files["Memoria"] = "[M]\nMoney = 3000\n";
    SaveFile save;
    save.set_error_output(nullptr);
    int events = 0;
    save.set_listener([&](const SaveEvent& e) { events += e.kind == SaveEvent::Kind::Error; });
    save.use(&mem);
    {
        auto b = save.update();  // a check and no write: nothing waits to be stored
        EXPECT_TRUE(b.at_least("M", "Money", 100));
    }
    EXPECT_FALSE(save.unsaved());
    mem.lock_busy = true;
    {
        auto b = save.update();
        ASSERT_TRUE(b.at_least("M", "Money", 2500));
        EXPECT_EQ(b.add_num("M", "Money", -2500), 500);
        EXPECT_EQ(b.add_num("Memoria", "b_random_qty", 1), 1);
    }
    save.update().add_num("Memoria", "b_ship_qty", 2);
    EXPECT_EQ(events, 0) << "another copy storing is no failure";
    EXPECT_TRUE(save.unsaved());
    EXPECT_EQ(mem.files["Memoria"], "[M]\nMoney = 3000\n");
    // Meanwhile the other copy spent the points and was given boxes.
    mem.files["Memoria"] = "[M]\nMoney = 1000\n\n[Memoria]\nb_ship_qty = 4\n";
    mem.lock_busy = false;
    save.update().add_num("Memoria", "b_blaster_qty", 1);
    EXPECT_FALSE(save.unsaved());
    // The purchase shown bought stays bought; the points it took stop at none.
    EXPECT_EQ(mem.files["Memoria"],
              "[M]\nMoney = 0\n\n[Memoria]\nb_ship_qty = 6\nb_random_qty = 1\nb_blaster_qty = 1\n");
}

// The folder's lock held by another copy for a long while during a purchase: the block waits
// a few ms at most, keeps its writes and says nothing stored; later frames try again, and once
// the lock is free the purchase is stored over what the other copy wrote, and only then is
// "saved" said.
TEST(SaveFile, AHeldLockDuringAPurchaseNeitherDropsItNorStopsPlay) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page keeps its save in the browser's storage, with no folder lock";
#endif
    static const ScreenMap none{};
    TempFolder dir;
    dir.write("Memoria", "[M]\nMoney = 5000\n");
    FolderStorage storage(dir.path());
    World w(none, 1);
    Trace t;
    t.keep_in_memory();
    w.set_trace(&t);
    w.save.set_error_output(nullptr);
    w.save.use(&storage);
    const int other = ::open(dir.file("Memoria.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    {
        auto b = w.save.update();
        EXPECT_TRUE(b.busy());
        ASSERT_TRUE(b.at_least("M", "Money", 2500));
        b.add_num("M", "Money", -2500);
        b.add_num("Memoria", "b_ship_qty", 1);
    }
    for (int i = 0; i < SaveFile::kBusyPatience + SaveFile::kRetryFrames; ++i) w.run_frame({});
    EXPECT_TRUE(w.save.unsaved());
    auto said = [&](const std::string& ev) {
        return std::count_if(t.lines().begin(), t.lines().end(), [&](const std::string& l) {
            return l.find("\"ev\":\"" + ev + "\"") != std::string::npos;
        });
    };
    EXPECT_EQ(said("saved"), 0);
    EXPECT_EQ(said("save_error"), 1) << "a lock kept for seconds is said, once";
    dir.write("Memoria", "[M]\nMoney = 1000\n");  // the other copy spent, then lets go
    ::close(other);
    for (int i = 0; i < SaveFile::kRetryFrames; ++i) w.run_frame({});
    EXPECT_FALSE(w.save.unsaved());
    EXPECT_EQ(said("saved"), 1);
    EXPECT_EQ(dir.read("Memoria"), "[M]\nMoney = 0\n\n[Memoria]\nb_ship_qty = 1\n");
}

// At the program's end what a busy lock held back waits for another copy's store however slow
// its flush (seconds on a busy disk), the save's blocks and the records alike: nothing is given
// up while the other copy is still at work.
TEST(SaveFile, AtTheEndHeldBackWritesWaitOutAnotherCopysSlowStore) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page keeps its save in the browser's storage, with no folder lock";
#endif
    TempFolder dir;
    dir.write("Memoria", "[M]\nMoney = 5000\n");
    FolderStorage storage(dir.path());
    SaveFile save;
    save.set_error_output(nullptr);
    save.use(&storage);
    Records records;
    records.set_error_output(nullptr);
    records.use(&storage);
    const int other = ::open(dir.file("Memoria.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // The other copy's store takes three seconds, well past a second's wait for the lock.
    std::thread slow_store([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        ::close(other);
    });
    {
        auto b = save.update();
        EXPECT_TRUE(b.busy());
        b.add_num("M", "Money", -2500);
        b.add_num("Memoria", "b_ship_qty", 1);
    }
    records.record_finish(4, 41.5);
    EXPECT_TRUE(save.unsaved());
    EXPECT_TRUE(records.unsaved());
    save.finish_stores();
    records.finish_stores();
    slow_store.join();
    EXPECT_FALSE(save.unsaved());
    EXPECT_FALSE(records.unsaved());
    EXPECT_EQ(dir.read("Memoria"), "[M]\nMoney = 2500\n\n[Memoria]\nb_ship_qty = 1\n");
    EXPECT_NE(dir.read("records.ini").find("4 = 41.5"), std::string::npos)
        << dir.read("records.ini");
}

// In the background the flush and rename happen off the loop: "saved" comes at a later poll,
// once the file is on disk, and blocks made meanwhile go with the next store.
TEST(SaveFile, StoresInTheBackgroundSaySavedWhenOnDisk) {
    Fixture f;
    std::vector<SaveEvent::Kind> events;
    f.save.set_listener([&](const SaveEvent& e) {
        if (e.kind != SaveEvent::Kind::Write) events.push_back(e.kind);
    });
    f.save.store_in_background(true);
    for (int i = 1; i <= 20; ++i) {
        auto b = f.save.update();
        b.add_num("M", "Money", 100);
        b.close();
        f.save.poll();
    }
    f.save.finish_stores();
    f.save.poll();
    EXPECT_FALSE(f.save.unsaved());
    EXPECT_FALSE(events.empty());
    EXPECT_TRUE(std::all_of(events.begin(), events.end(),
                            [](SaveEvent::Kind k) { return k == SaveEvent::Kind::Stored; }));
    EXPECT_EQ(f.dir.read("Memoria"), "[M]\nMoney = 2000\n");
    SaveFile other;
    FolderStorage other_storage(f.dir.path());
    other.use(&other_storage);
    other.update().add_num("M", "Money", 1);  // the lock was let go
    EXPECT_FALSE(other.unsaved());
    EXPECT_EQ(f.save.open().num("M", "Money", 0), 2001);
}

// Temporaries left by stores that were killed, of every file the game stores in the folder, go
// at the next store of any of them, which holds the folder's lock (no live store owns one
// then); other files stay.
TEST(SaveFile, AStoreRemovesTheTemporariesOfStoresThatWereKilled) {
    for (const bool by_window : {false, true}) {
        SCOPED_TRACE(by_window ? "the window's store" : "the save's store");
        Fixture f;
        for (const char* left : {"Memoria.tmp-a1B2c3", "Memoria.tmp-zzzzzz",
                                 "window.ini.tmp-Q9x0aB", "records.ini.tmp-000000"})
            f.dir.write(left, "cut short");
        f.dir.write("Memoria.notes", "mine");
        f.dir.write("Memoria.tmp-toolong", "not ours");
        if (by_window)
            ASSERT_TRUE(f.storage.replace("window.ini", "x=1\n", nullptr));
        else
            f.save.open().set_num("M", "Money", 1);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(f.dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want{"Memoria.lock", "Memoria.notes", "Memoria.tmp-toolong"};
        want.insert(want.begin(), by_window ? "window.ini" : "Memoria");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want);
    }
}

// Another copy holds the folder's lock past the wait, so the window's store goes ahead
// without it; that copy's sweep then takes the store's temporary before its rename. The store
// writes its text again rather than losing it.
TEST(SaveFile, AStoreMadeWithoutTheLockOutlivesAnotherCopysSweep) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "the page keeps its save in the browser's storage, with no folder lock";
#endif
    Fixture f;
    FolderStorage other(f.dir.path());
    ASSERT_EQ(other.lock(SaveFileLock::kName, nullptr), LockStatus::Held);
    const std::string text(16 << 20, 'x');  // long enough to write that the sweep lands in it
    bool stored = false;
    std::string error;
    std::thread store([&] { stored = f.storage.replace("window.ini", text, &error); });
    const auto temporary_there = [&] {
        for (const auto& e : fs::directory_iterator(f.dir.path()))
            if (e.path().filename().string().starts_with("window.ini.tmp-")) return true;
        return false;
    };
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!temporary_there() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    const bool swept = temporary_there();
    other.remove_stale_temporaries("Memoria");
    store.join();
    other.unlock(SaveFileLock::kName);
    ASSERT_TRUE(swept) << "the store never made its temporary";
    EXPECT_TRUE(stored) << error;
    EXPECT_EQ(f.dir.read("window.ini").size(), text.size());
    EXPECT_FALSE(temporary_there());
}

TEST(SaveFile, AFullDiskKeepsTheWritesAndStoresThemWithTheNextWrite) {
    MemoryStorage mem;
    SaveFile save;
    save.set_error_output(nullptr);
    save.use(&mem);
    mem.fail_writes = true;
    save.open().set_num("M", "Money", 10);
    EXPECT_TRUE(save.unsaved());
    EXPECT_EQ(mem.files.count("Memoria"), 0u);
    mem.fail_writes = false;
    save.open().set_num("Diamantes", "D2", 1);
    EXPECT_FALSE(save.unsaved());
    EXPECT_EQ(mem.files["Memoria"], "[M]\nMoney = 10\n\n[Diamantes]\nD2 = 1\n");
}

TEST(SaveFile, AnUnchangedFileIsServedFromMemoryAndAChangeIsSeenAtTheNextOpen) {
    MemoryStorage mem;
    mem.files["Memoria"] = "[M]\nMoney = 5\n";
    SaveFile save;
    save.use(&mem);
    EXPECT_EQ(save.open().num("M", "Money", 0), 5);
    {
        auto b = save.open();
        b.set_num("M", "Money", 5);  // the same value: nothing to store
    }
    EXPECT_EQ(mem.replaces, 0);
    mem.files["Memoria"] = "[M]\nMoney = 6\n";  // another program
    EXPECT_EQ(save.open().num("M", "Money", 0), 6);
    mem.files.erase("Memoria");
    EXPECT_EQ(save.open().num("M", "Money", 0), 0);
}

TEST(SaveFile, AnotherCopyOfTheGameReplacingTheFileIsSeenAtTheNextOpen) {
    Fixture f;
    EXPECT_EQ(f.save.open().num("M", "Money", 0), 0);
    FolderStorage other_storage(f.dir.path());
    SaveFile other;
    other.use(&other_storage);
    for (int money : {10, 20, 30}) {
        other.open().set_num("M", "Money", money);  // a new file renamed over the old one
        EXPECT_EQ(f.save.open().num("M", "Money", 0), money);
        EXPECT_EQ(f.save.open().num("M", "Money", 0), money) << "and again from memory";
    }
    f.dir.write("Memoria", "[M]\nMoney = 31\n");  // rewritten in place
    EXPECT_EQ(f.save.open().num("M", "Money", 0), 31);
    fs::remove(f.dir.file("Memoria"));
    EXPECT_EQ(f.save.open().num("M", "Money", 0), 0);
}

TEST(SaveFile, TheStoreIsAtomicAndLeavesNoTemporaryFiles) {
    Fixture f;
    f.dir.write("Memoria", "[M]\nMoney = 1\n");
    for (int i = 0; i < 5; ++i) f.save.open().set_num("M", "Money", i + 10);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(f.dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Memoria", "Memoria.lock"}));
    EXPECT_EQ(f.dir.read("Memoria"), "[M]\nMoney = 14\n");
}

TEST(SaveFile, TheSaveFolderIsCreatedOnTheFirstWrite) {
    TempFolder dir;
    FolderStorage storage(dir.file("deep/er"));
    SaveFile save;
    save.use(&storage);
    save.open().num("M", "Money", 0);
    EXPECT_FALSE(fs::exists(dir.file("deep")));
    save.open().set_num("M", "Money", 3);
    EXPECT_TRUE(fs::exists(dir.file("deep/er/Memoria")));
}

TEST(SaveFile, WritesAndFailuresAppearInTheWorldsTrace) {
    static const ScreenMap none{};
    World w(none, 1);
    Trace t;
    t.keep_in_memory();
    w.set_trace(&t);
    MemoryStorage mem;
    w.save.use(&mem);
    w.save.set_error_output(nullptr);
    {
        auto b = w.save.open();
        b.set_num("Diamantes", "D1", 2);
        b.set_text("Memoria", "1001", "1");
    }
    mem.fail_writes = true;
    w.save.open().set_num("M", "Money", 7);
    ASSERT_EQ(t.lines().size(), 5u);
    EXPECT_EQ(t.lines()[0], R"({"f":0,"ev":"save","section":"Diamantes","key":"D1","value":2})");
    EXPECT_EQ(t.lines()[1], R"({"f":0,"ev":"save","section":"Memoria","key":"1001","value":"1"})");
    EXPECT_EQ(t.lines()[2], R"({"f":0,"ev":"saved","file":"Memoria"})");
    EXPECT_EQ(t.lines()[4],
              R"({"f":0,"ev":"save_error","file":"Memoria","msg":"no space left on the device"})");
}

}  // namespace
}  // namespace velkoran
