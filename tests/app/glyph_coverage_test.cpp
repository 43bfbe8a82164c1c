// Every character the game draws has a glyph in the face it is drawn with: the texts written in
// the game's code, and what its screens actually draw while they run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

#include "app/session.h"
#include "assets/fonts/embedded_fonts.h"
#include "assets/fonts/font_set.h"
#include "game/game.h"

namespace velkoran {
namespace {

namespace fs = std::filesystem;

struct Literal {
    std::string text;  // UTF-8, escapes other than \n dropped
    int line = 0;
};

// The string literals of one C++ source, comments and character literals skipped.
std::vector<Literal> string_literals(const std::string& src) {
    std::vector<Literal> out;
    int line = 1;
    for (std::size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
            --i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t end = src.find("*/", i + 2);
            for (; i < std::min(end, src.size()); ++i) line += src[i] == '\n';
            ++i;
        } else if (src.compare(i, 3, "R\"(") == 0) {
            const std::size_t end = src.find(")\"", i + 3);
            Literal lit{src.substr(i + 3, end - i - 3), line};
            for (char ch : lit.text) line += ch == '\n';
            out.push_back(std::move(lit));
            i = end + 1;
        } else if (c == '"' || c == '\'') {
            Literal lit{"", line};
            for (++i; i < src.size() && src[i] != c; ++i) {
                if (src[i] == '\\' && i + 1 < src.size()) {
                    if (src[++i] == 'n') lit.text += '\n';
                } else {
                    lit.text += src[i];
                }
            }
            if (c == '"') out.push_back(std::move(lit));
        }
    }
    return out;
}

class GlyphCoverage : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string err;
        fonts_ = FontSet::load(1, &err).release();
        ASSERT_TRUE(fonts_) << err;
    }
    static void TearDownTestSuite() { delete fonts_; }
    static const FontSet& fonts() { return *fonts_; }

  private:
    static inline FontSet* fonts_ = nullptr;
};

TEST_F(GlyphCoverage, LiteralScannerFindsTextsAndSkipsComments) {
    const auto lits = string_literals(
        "// \"not this\"\nauto a = \"You Win \"; /* \"nor\n this\" */ char q = '\"';\n"
        "auto b = \"3 Diamonds\\n+500 pts\", c = R\"(raw \"x\")\";");
    ASSERT_EQ(lits.size(), 3u);
    EXPECT_EQ(lits[0].text, "You Win ");
    EXPECT_EQ(lits[1].text, "3 Diamonds\n+500 pts");
    EXPECT_EQ(lits[1].line, 4);
    EXPECT_EQ(lits[2].text, "raw \"x\"");
}

// Any text may end up in any face (a role can change face), so each must fit all of them.
TEST_F(GlyphCoverage, EveryTextInTheGamesCodeFitsTheFonts) {
    int checked = 0;
    for (const char* folder : {"game", "app", "assets/art"}) {
        for (const auto& entry :
             fs::recursive_directory_iterator(fs::path(VELKORAN_SOURCE_DIR) / folder)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            for (const Literal& lit : string_literals(ss.str())) {
                ++checked;
                for (int r = 0; r < static_cast<int>(FontRole::Count); ++r) {
                    const auto missing = fonts().missing_glyph(lit.text, static_cast<FontRole>(r));
                    ASSERT_EQ(missing, std::nullopt)
                        << entry.path().string() << ":" << lit.line << ": U+" << std::hex
                        << static_cast<unsigned>(missing.value_or(0)) << " in \"" << lit.text
                        << "\"";
                }
            }
        }
    }
    EXPECT_GT(checked, 20);  // the scan really read the game
}

// What the screens draw, numbers and joined texts included, over their first seconds with the
// player tapping about.
TEST_F(GlyphCoverage, EveryScreenDrawsOnlyCharactersItsFaceHas) {
    for (const ScreenDef& screen : game_screens().screens) {
        SessionOptions so;
        so.screen = screen.name;
        so.level = screen.name == "n1" ? 3 : 0;
        Session s(so);
        s.world().audio.set_mixing(false);
        int texts = 0;
        for (int f = 1; f <= 240 && !s.world().ended(); ++f) {
            std::vector<InputEvent> in;
            if (f % 60 == 30 || f % 60 == 31) {  // a tap: down, then up a frame later
                InputEvent e;
                e.type = f % 60 == 30 ? InputEvent::Type::TouchDown : InputEvent::Type::TouchUp;
                e.x = 120.0 + 120.0 * (f / 60 % 3);
                e.y = 300 + 90 * (f / 60 % 4);
                in.push_back(e);
            }
            s.step(in);
            for (const DrawCmd& cmd : s.world().draw_list().cmds) {
                const auto* t = std::get_if<TextCmd>(&cmd);
                if (!t) continue;
                ++texts;
                const auto missing = fonts().missing_glyph(t->text, t->style.role);
                ASSERT_EQ(missing, std::nullopt)
                    << screen.name << " frame " << f << ": \"" << t->text << "\"";
            }
        }
        RecordProperty(screen.name, texts);
    }
}

}  // namespace
}  // namespace velkoran
