/*
 * Checks the services behind the frame one at a time, from the event bus and the singletons to
 * reminders and stored preferences. Several tests step the game or wait, since queued actions and
 * changes of state take effect only as it runs. `Ear` writes what it hears into one shared string,
 * from which order and repeats can be read. Tests that depend on date, time zone or network set
 * these themselves.
 */
#include <thread>

#include "base/LogCapture.h"
#include "device/services/Notifications.h"
#include "device/services/PushTopics.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Schema.h"
#include "frame/FrameTest.h"
#include "game/frame/ApplicationObject.h"
#include "game/frame/G.h"
#include "game/frame/STD.h"
#include "game/frame/STM.h"
#include "game/frame/Singleton.h"
#include "game/frame/events/FrameEvents.h"
#include "game/frame/events/ScriptEventSystem.h"
#include "game/net/Net_ST.h"

namespace zq::test {

/// A manager that nothing places, and one that a scene does.
class Keeper : public Singleton<Keeper> {
public:
    static void Describe(Schema<Keeper>& /*schema*/) {}
};
class Placed : public Singleton<Placed> {
public:
    static void Describe(Schema<Placed>& /*schema*/) {}
};

ZQ_BEHAVIOUR(Keeper);
ZQ_BEHAVIOUR(Placed);

namespace {

using device::Reachability;
using testing::ElementsAre;
using testing::IsEmpty;
using Services = FrameTest;

struct Knock {
    std::string word;
};

/// Writes what it hears into a shared record, and then does whatever the test has given it to do.
struct Ear : Behaviour {
    // The record is held by reference and must outlive the ear.
    Ear(std::string name, std::string& record) : name(std::move(name)), record(record) {}

    void Hear(const Knock& knock) {
        record += name + knock.word;
        // Runs after the word is written, since it may destroy or unregister listeners.
        if (then) then();
    }
    void HearNetwork(const OnInternetReachabilityChanged& event) {
        record += event.State == Reachability::NotReachable ? "off " : "on ";
    }

    std::string name;
    std::string& record;
    std::function<void()> then;
};

TEST_F(Services, TheBusCallsInOrderAndSurvivesChangesDuringATrigger) {
    BootEmpty();
    ScriptEventSystem bus;
    std::string heard;
    const Ref<Ear> a = holder->Add<Ear>("a", heard);
    const Ref<Ear> b = holder->Add<Ear>("b", heard);
    auto doomed = std::make_unique<Ear>("x", heard);
    bus.Trigger(Knock{"0"});
    for (Ear* ear : {a.Get(), doomed.get(), b.Get(), a.Get()}) bus.RegisterListener<Knock>(ear, &Ear::Hear);

    // During trigger 1 the destroyed x is skipped, while a, registered twice and just taken off,
    // still hears its second call: a1b1a1. Trigger 2 finds only b, and trigger 3 finds nobody.
    a->then = [&] {
        doomed.reset();
        bus.UnregisterListenerAll(a);
    };
    bus.Trigger(Knock{"1"});
    bus.Trigger(Knock{"2"});
    bus.UnregisterListener<Knock>(b.Get(), &Ear::Hear);
    bus.Trigger(Knock{"3"});

    EXPECT_EQ(heard, "a1b1a1b2");
    // Taking off a listener that is not there is an error here, whereas the repeated
    // `UnregisterListenerAll` above passes without one.
    EXPECT_THAT([&] { bus.UnregisterListener<Knock>(b.Get(), &Ear::Hear); },
                testing::ThrowsMessage<std::logic_error>(testing::StartsWith("No listener: ")));
}

TEST_F(Services, AManagerIsMadeOnceOutlivesScenesAndIsNotMadeAgainAfterItsEnd) {
    BootEmpty();
    G::Init();
    LogCapture log(Log::Level::Info);
    const Ref<Keeper> keeper = Keeper::Instance();
    EXPECT_EQ(keeper->Object().Name(), "(singleton) Keeper");
    EXPECT_EQ(log.Take().size(), 1);
    EXPECT_EQ(Keeper::Instance(), keeper);
    EXPECT_THAT(log.Take(), IsEmpty());

    game->LoadScene("MainTestScene");
    EXPECT_EQ(Keeper::Instance(), keeper);
    keeper->Object().Destroy();
    game->Step();
    log.Take();
    // After its end a manager is not made again: the call logs a message and returns an empty
    // reference.
    EXPECT_FALSE(Keeper::Instance());
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("'Keeper' already destroyed")));
    EXPECT_FALSE(SceneObject::FindFirst<Keeper>());
}

TEST_F(Services, AManagerPlacedInTheSceneIsTheFirstFoundAndGoesWithIt) {
    BootEmpty();
    const Ref<SceneObject> first = Build("{ name: First, Placed: {} }");
    Build("{ name: Second, Placed: {} }");
    EXPECT_EQ(Placed::Instance()->Object().Name(), "First");
    EXPECT_THAT(errors.Take(), ElementsAre(testing::HasSubstr("there should never be more than 1 singleton")));
    EXPECT_EQ(Placed::Instance()->Object().Name(), "First");

    first->Destroy();
    game->Step();
    // Second still stands, but does not take the place of the destroyed first.
    EXPECT_FALSE(Placed::Instance());
}

TEST_F(Services, QueuedActionsRunInOrderOnTheMainThreadAndAFailureOnlyDelaysTheRest) {
    BootEmpty();
    G::Init();
    std::string ran;
    const auto main = std::this_thread::get_id();
    // Joined before the step, so three actions are queued by then. The letter a, in place of a
    // question mark, proves that the first ran on the main thread and not on this one.
    std::thread([&] {
        ApplicationObject::ExecuteOnMainThread([&] {
            ran += std::this_thread::get_id() == main ? "a" : "?";
            // Queued while the queue is being run, so it goes to the end, behind b.
            ApplicationObject::ExecuteOnMainThread([&] { ran += "c"; });
        });
        ApplicationObject::ExecuteOnMainThread([] { throw std::runtime_error("broken"); });
        ApplicationObject::ExecuteOnMainThread([&] { ran += "b"; });
    }).join();

    // The exception ends this step's run after a and is reported once; b and c stay queued for the
    // next step.
    game->Step();
    EXPECT_EQ(ran, "a");
    EXPECT_EQ(errors.Take().size(), 1);
    game->Step();
    EXPECT_EQ(ran, "abc");
}

TEST_F(Services, AChangeOfReachabilityIsAnnouncedOnceWithinHalfASecond) {
    BootEmpty();
    std::string heard;
    G::EventSystem().RegisterListener(holder->Add<Ear>("", heard).Get(), &Ear::HearNetwork);
    // The first state brings no announcement and neither does the repeated one, so four settings
    // give two events.
    for (const Reachability state : {Reachability::NotReachable, Reachability::CarrierNetwork,
                                     Reachability::CarrierNetwork, Reachability::NotReachable}) {
        device::Phone::Current().reachability = state;
        game->Wait(0.55);
    }
    EXPECT_EQ(heard, "on off ");
}

TEST_F(Services, PushTopicsFollowTheNotificationOption) {
    options.locale = "de_DE";
    BootEmpty();
    // Three and a half hours west of UTC, which the topic spells as -03_30_00.
    Calendar::SetUtcOffset(-(3 * 3600 + 1800));
    G::Init();
    game->Step();
    // A reference, so the second check sees the topics as they are after the option is switched
    // off.
    const auto& topics = device::PushTopics::Current().topics;
    EXPECT_THAT(topics, ElementsAre("all", "language.de", "platform.android", "timezone.-03_30_00"));

    STD::I().SetOPTION_NOTI(false);
    EXPECT_THAT(topics, IsEmpty());
}

TEST_F(Services, RemindersFallOnTheNextTwelveReminderDays) {
    Boot();
    // The set sorts the dates and merges equal ones, so a size of 12 means twelve different times.
    const auto booked = [] {
        std::set<std::string> dates;
        for (const auto& [id, reminder] : device::Notifications::Current().booked) {
            EXPECT_EQ(reminder.android.title, "100 stars");
            dates.insert(reminder.fireDate.Format("MM-dd HH:mm"));
        }
        return std::vector(dates.begin(), dates.end());
    };

    Calendar::Set(DateTime(2027, 1, 4, 12, 29));
    EXPECT_TRUE(STD::I().IsLocalPushDue());
    STD::I().SetOPTION_NOTI(true);
    EXPECT_FALSE(STD::I().IsLocalPushDue());
    ASSERT_EQ(booked().size(), 12);
    EXPECT_EQ(booked().front(), "01-04 12:30");
    EXPECT_EQ(booked().back(), "01-31 12:30");

    // At 12:30 sharp the day no longer counts: 01-04 drops out and 02-01 joins at the end.
    Calendar::Set(DateTime(2027, 1, 4, 12, 30));
    STD::I().Local_Push();
    EXPECT_EQ(booked().front(), "01-07 12:30");
    EXPECT_EQ(booked().back(), "02-01 12:30");

    STD::I().SetOPTION_NOTI(false);
    EXPECT_THAT(booked(), IsEmpty());
}

TEST_F(Services, PreferencesSurviveARestartAndAttendanceLastsADay) {
    EarlierRun([&] {
        Boot();
        STD& preferences = STD::I();
        EXPECT_TRUE(preferences.OPTION_BGM() && preferences.OPTION_FX() && preferences.OPTION_NOTI());
        EXPECT_EQ(preferences.PLAYING_STAGE(), "- / -");
        preferences.SetOPTION_BGM(false);
        preferences.SetPLAYING_STAGE("3 / 9");
        preferences.SetPLAYING_RANK(12);
        preferences.Set_m_isView_MainAttendance(VIEW_STATE::OPENED);
        // Written past the typed setter; the reader falls back to 100 when the text does not
        // parse.
        Net_ST::I().SAVETEXT("PLAYING_POINT", "not a number");
        game->Step();
    });
    Boot();
    STD& preferences = STD::I();
    EXPECT_FALSE(preferences.OPTION_BGM());
    EXPECT_TRUE(preferences.OPTION_FX());
    EXPECT_EQ(preferences.PLAYING_STAGE(), "3 / 9");
    EXPECT_EQ(preferences.PLAYING_RANK(), 12);
    EXPECT_EQ(preferences.PLAYING_POINT(), 100);

    EXPECT_EQ(preferences.m_isView_MainAttendance(), VIEW_STATE::OPENED);
    // The opened state lasts for its day only; on this later date it reads as `NONE`.
    Calendar::Set(DateTime(2027, 1, 5));
    EXPECT_EQ(preferences.m_isView_MainAttendance(), VIEW_STATE::NONE);
}

TEST(Toolkit, StripsTagsAndFoldsLineBreaks) {
    // Tags become the given text and the hard space a plain one, while an empty pair of brackets
    // and an unclosed tag stay as they are.
    EXPECT_EQ(STM::ReplaceHtmlTag("<p>a&nbsp;<> b</p> <c", "_"), "_a <> b_ <c");
    EXPECT_EQ(STM::ReplaceHtmlTag("a\r\n\r\n\r\n\r\n\r\nb", ""), "a\r\nb");
}

}  // namespace
}  // namespace zq::test
