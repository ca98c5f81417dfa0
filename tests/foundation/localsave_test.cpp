// Saved values: reads write their value back, booleans are normalised to 0 and 1.
#include "foundation/core/LocalSave.h"

#include <optional>
#include <string>

#include "platform/Engine.h"
#include "support/TestSupport.h"

namespace {

class LocalSaveTest : public GameTest {
  protected:
    static platform::KeyValueStore& Store() { return platform::Engine::Get().store(); }
};

TEST_F(LocalSaveTest, BooleansReadTrueOnlyForOneAndAreRewrittenNormalised) {
    struct Case {
        std::optional<int32_t> stored;
        bool defaultValue;
        bool read;
        int32_t after;
    } cases[] = {
        {std::nullopt, true, true, 1}, {std::nullopt, false, false, 0},
        {1, false, true, 1},           {0, true, false, 0},
        {2, true, false, 0},           {-1, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "missing");
        Store().DeleteAll();
        if (c.stored) Store().SetInt("SHOWTIP", *c.stored);
        EXPECT_EQ(LocalSave::GetBool("SHOWTIP", c.defaultValue), c.read);
        auto written = Store().Read("SHOWTIP");
        ASSERT_TRUE(written.has_value());
        EXPECT_EQ(std::get<int32_t>(*written), c.after);
    }
}

TEST_F(LocalSaveTest, AReadWritesItsDefaultBackAndTheFirstDefaultWins) {
    EXPECT_EQ(LocalSave::GetInt("PLAYERNUM", 1), 1);
    EXPECT_EQ(LocalSave::GetInt("PLAYERNUM", 7), 1);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("PLAYSPEED0", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("PLAYSPEED0", 3.0f), 1.5f);
    EXPECT_FALSE(LocalSave::GetBool("CANMETAL", false));
    EXPECT_FALSE(LocalSave::GetBool("CANMETAL", true));
    EXPECT_EQ(LocalSave::GetString("FIRST", "a"), "a");
    EXPECT_EQ(LocalSave::GetString("FIRST", "b"), "a");

    EXPECT_EQ(Store().GetInt("PLAYERNUM", 0), 1);
    EXPECT_FLOAT_EQ(Store().GetFloat("PLAYSPEED0", 0), 1.5f);
    EXPECT_EQ(Store().GetInt("CANMETAL", 9), 0);
    EXPECT_EQ(Store().Count(), 4u);
}

TEST_F(LocalSaveTest, WritesReplaceTheValueAtOnce) {
    LocalSave::SetInt("NUM0", 12);
    LocalSave::SetFloat("BIGNOWTIMEwood0", 2.25f);
    LocalSave::SetBool("ISUSEstone01", true);
    EXPECT_EQ(LocalSave::GetInt("NUM0", 0), 12);
    EXPECT_FLOAT_EQ(LocalSave::GetFloat("BIGNOWTIMEwood0", 0), 2.25f);
    EXPECT_TRUE(LocalSave::GetBool("ISUSEstone01", false));
    LocalSave::SetBool("ISUSEstone01", false);
    EXPECT_EQ(Store().GetInt("ISUSEstone01", 9), 0);
}

TEST_F(LocalSaveTest, TheWipeRemovesEveryKey) {
    LocalSave::SetInt("GAMELV", 3);
    LocalSave::SetInt("PLAYERNUM", 4);
    LocalSave::DeleteAll();
    EXPECT_EQ(Store().Count(), 0u);
    EXPECT_EQ(LocalSave::GetInt("GAMELV", 1), 1);
}

}  // namespace
