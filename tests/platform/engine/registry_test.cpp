/*
 * Drives the registry through a sample manager, Ledger, which registers operations, fields and
 * object references when its scene is built. Tests then read state as JSON, invoke operations with
 * text arguments and resolve references to scene objects. The registry works on the live Ledger,
 * so changes made directly to its members show up in later reads, and invoked operations change
 * those members.
 */
#include "platform/engine/Registry.h"

#include <gtest/gtest.h>

#include "platform/engine/Slider.h"
#include "platform/engine/SceneFixture.h"

namespace {

using nlohmann::json;

// The initial values matter: the state test compares most of them literally, and the refused calls
// expect fish to stay at 0.
struct Ledger : engine::Behaviour {
    // Enum values travel as their numbers: Gold is read back as 0, and the argument "1" selects
    // Fish.
    enum class Kind { Gold, Fish };
    std::vector<float> goldStorageList{300};
    int fish = 0;
    float rate = 1.1f;
    std::string nickname = "치즈";
    std::map<std::string, int> levels{{"c0", 1}};
    engine::Slider* donationBoxSlider = nullptr;
    std::vector<engine::GameObject*> moneys;
    Kind last = Kind::Gold;

    // The name given to Manager, not the class name, is the one that calls, state reads and
    // references must use. The lambdas hold this, so the entries are valid only while the Ledger
    // lives.
    void Register(engine::Registry& registry) override {
        auto& m = registry.Manager("GoldManager", *this);
        m.Op("AddFish", [this](int amount, bool twice) { fish += twice ? 2 * amount : amount; });
        m.Op("Pay", [this](Kind kind) { last = kind; });
        m.Op("Rename", [this](std::string name) { nickname = std::move(name); });
        m.Op("CheckDevice", [] { return true; });
        m.Field("goldStorageList", goldStorageList);
        m.Field("fish", fish);
        m.Field("rate", rate);
        m.Field("nickname", nickname);
        m.Field("levels", levels);
        m.Field("last", last);
        // Worked out at the time of reading, so it follows fish without being stored.
        m.Computed("richest", [this] { return fish > 10; });
        // The slider is still null at this point and is assigned later, so the registry has to
        // look through the member when asked rather than keep its present value.
        m.Object("donationBoxSlider", donationBoxSlider);
        m.Object("moneys", moneys);
    }
};

struct Registered : testing::Test {
    Ledger* ledger = nullptr;
    engine::GameObject* gauge = nullptr;
    // Must stay declared after ledger and gauge: its initializer runs the lambda that assigns
    // them, and if they came later their nullptr defaults would overwrite the pointers.
    enginetest::TestEngine run{[this](engine::Scene& s) {
        auto& managers = s.CreateObject("Managers");
        ledger = &managers.AddComponent<Ledger>();
        gauge = &s.CreateObject("Gauge");
        ledger->donationBoxSlider = &gauge->AddComponent<engine::Slider>();  // wired after registering
        // The null second entry serves as the unwired case when references are resolved.
        ledger->moneys = {&s.CreateObject("Coins0"), nullptr};
    }};
    engine::Registry& registry() { return run.scene().registry(); }
};

TEST_F(Registered, StateReadsFieldsWhenAsked) {
    // Changed after registration to show that the value is read on request; 12 is also above 10,
    // which turns richest true.
    ledger->fish = 12;
    EXPECT_EQ(*registry().State("GoldManager"),
              json::parse(R"({"goldStorageList":[300],"fish":12,"rate":1.1,"nickname":"치즈","levels":{"c0":1},
                              "last":0,"richest":true})"));
    // Widening 1.1f to double gives about 1.10000002, which would not equal the parsed 1.1 above.
    // The float has to come out in its short decimal form, without padding zeros either.
    EXPECT_EQ(registry().State("GoldManager")->dump().find("1.100000"), std::string::npos);
    EXPECT_FALSE(registry().State("Nobody"));
    EXPECT_EQ(registry().AllState().size(), 1u);
}

TEST_F(Registered, InvokeParsesTextArguments) {
    // The second argument doubles the amount, so 5 adds 10 to a fish count of 0.
    EXPECT_EQ(registry().Invoke("GoldManager.AddFish", {"5", "true"}).error, "");
    EXPECT_EQ(ledger->fish, 10);
    registry().Invoke("GoldManager.Pay", {"1"});
    EXPECT_EQ(ledger->last, Ledger::Kind::Fish);
    registry().Invoke("GoldManager.Rename", {"고등어 밴드"});
    EXPECT_EQ(ledger->nickname, "고등어 밴드");
    EXPECT_EQ(registry().Invoke("GoldManager.CheckDevice", {}).value, json(true));
}

struct BadCall {
    std::string op;
    engine::Registry::Args args;
    std::string error;
};
void PrintTo(const BadCall& c, std::ostream* os) { *os << c.op; }

// Registered already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class RefusedCalls : public Registered, public testing::WithParamInterface<BadCall> {};

TEST_P(RefusedCalls, SayWhatIsWrongAndChangeNothing) {
    const auto result = registry().Invoke(GetParam().op, GetParam().args);
    EXPECT_EQ(result.error, GetParam().error);
    // In the "5", "yes" case the first argument is good and the second is not, so an unchanged
    // count shows that the operation is not run on partly parsed arguments.
    EXPECT_EQ(ledger->fish, 0);
}

// The cases go wrong at different stages: argument count, argument type, operation name, manager
// name and the shape of the call itself. A number with trailing text such as "5x" is refused, not
// read as 5.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCalls,
    testing::Values(BadCall{"GoldManager.AddFish", {"5"}, "AddFish takes 2 argument(s), got 1"},
                    BadCall{"GoldManager.AddFish", {"five", "true"}, "AddFish: argument 1 \"five\" has the wrong type"},
                    BadCall{"GoldManager.AddFish", {"5", "yes"}, "AddFish: argument 2 \"yes\" has the wrong type"},
                    BadCall{"GoldManager.AddFish", {"5x", "true"}, "AddFish: argument 1 \"5x\" has the wrong type"},
                    BadCall{"GoldManager.Nope", {}, "GoldManager has no operation Nope"},
                    BadCall{"Server.ReLoadScene", {}, "no manager Server in this scene"},
                    BadCall{"AddFish", {}, "expected Manager.Operation, got AddFish"}));

TEST_F(Registered, WiredObjectsResolveByFieldAndIndex) {
    // The member points to a Slider component, but the reference resolves to the game object that
    // carries it.
    EXPECT_EQ(registry().Resolve("GoldManager.donationBoxSlider").object, gauge);
    EXPECT_EQ(registry().Resolve("GoldManager.moneys[0]").object, run.scene().Find("Coins0"));

    // References are passed without the leading @, which the messages put in front when they quote
    // one.
    struct Case {
        const char* reference;
        const char* error;
    };
    for (const Case& c : {Case{"GoldManager.moneys[1]", "@GoldManager.moneys[1] [1] is not wired"},
                          Case{"GoldManager.moneys[2]", "@GoldManager.moneys[2] has 2 entries, no [2]"},
                          Case{"GoldManager.moneys", "@GoldManager.moneys is a list: give an index"},
                          Case{"GoldManager.donationBoxSlider[0]", "@GoldManager.donationBoxSlider[0] is not a list"},
                          Case{"GoldManager.moneys[x]", "bad index in @GoldManager.moneys[x]"},
                          Case{"GoldManager.fish", "GoldManager has no wired object fish"}}) {
        const auto found = registry().Resolve(c.reference);
        EXPECT_EQ(found.object, nullptr) << c.reference;
        EXPECT_EQ(found.error, c.error);
    }
}

TEST_F(Registered, EntriesGoWithTheirManager) {
    engine::Destroy(ledger->gameObject());
    // The frame gives the destruction time to take effect. The entries refer to members of the
    // Ledger, so they must be gone once it is.
    run.Frames(1);
    EXPECT_FALSE(registry().State("GoldManager"));
}

}  // namespace
