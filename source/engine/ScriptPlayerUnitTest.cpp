// ScriptPlayerUnitTest: the first demonstration show (definition 0 launched at steps 16, 32, 48,
// 64 and 80, each burning some 40 steps) paused at steps 21 and 37, played on for 13 and then
// 500 idle ticks of the virtual clock, sought back to 5 and 21: the schedule index, what the
// buffer shows and how many shells and Pobs fly at each point. Then two players of the third
// demonstration show write it, and one opens what it wrote. Every player leaves no definition,
// instance, Pob or value cell behind.
#include "engine/ScriptPlayerUnitTest.h"

#include "definitions/Pfd.h"
#include "definitions/Pob.h"
#include "definitions/SobInstance.h"
#include "engine/ScriptPlayerFixture.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/Shell.h"
#include "values/Uval.h"

namespace {

constexpr int32_t kDemonstrationScript = 1;
constexpr int32_t kDefaultFireworkScript = 3;

struct LiveCounts {
    int32_t pfds = Pfd::liveCount();
    int32_t instances = SobInstance::liveCount();
    int32_t pobs = Pob::liveCount();
    int32_t cells = Uval::numLiveNodes();
    bool operator==(const LiveCounts&) const = default;
};

void PlayAndSeek(SelfTestPassFlag& flag, const LiveCounts& start) {
    ScriptPlayer* player = NewPausedTestScriptPlayer(kDemonstrationScript);
    player->setUpdateMode(ScriptPlayerPlay);
    flag.check(player->scheduleIndexAt(17) == 16);
    flag.check(player->scheduleIndexAt(33) == 16);
    flag.check(player->scheduleIndexAt(1280) == 1280);
    const int32_t shells = Shell::liveCount();
    player->setUpdateMode(ScriptPlayerPause);
    flag.check(player->setTime(21 * StepTu) == Ok);
    player->updateSimulator();
    flag.check(player->accBufferHasFlaggedTile());
    flag.check(Shell::liveCount() == shells + 1);
    flag.check(Pob::liveCount() == start.pobs + 1);
    player->setTime(37 * StepTu);
    player->updateSimulator();
    flag.check(player->accBufferHasFlaggedTile());
    flag.check(Shell::liveCount() == shells + 2);
    player->setUpdateMode(ScriptPlayerPlay);
    flag.check(Pob::liveCount() == start.pobs + 2);
    for (int32_t i = 0; i < 13; ++i) player->onIdle();
    flag.check(player->accBufferHasFlaggedTile());
    flag.check(Shell::liveCount() == shells + 3);
    flag.check(Pob::liveCount() == start.pobs + 3);
    player->setUpdateMode(ScriptPlayerPause);
    flag.check(player->setTime(5 * StepTu) == Ok);
    player->updateSimulator();
    flag.check(!player->accBufferHasFlaggedTile());
    flag.check(Pob::liveCount() == start.pobs);
    flag.check(player->setTime(21 * StepTu) == Ok);
    player->updateSimulator();
    flag.check(Pob::liveCount() == start.pobs + 1);
    player->setUpdateMode(ScriptPlayerPlay);
    for (int32_t i = 0; i < 500; ++i) player->onIdle();
    flag.check(!player->accBufferHasFlaggedTile());
    flag.check(Shell::liveCount() == shells);
    flag.check(Pob::liveCount() == start.pobs);
    deleteScriptPlayer(player);
}

// Writes the default-firework show, and with reopen opens what it wrote in the same player.
void WriteShow(bool reopen) {
    ScriptPlayer* player = NewPausedTestScriptPlayer(kDefaultFireworkScript);
    player->setUpdateMode(ScriptPlayerStop);
    Uval* text = player->writeScriptText(ScriptPlayer::WriteWholeShow);
    Uval* definitions = player->collectSobInstancePcs(ScriptPlayer::WriteWholeShow);
    if (reopen) {
        player->loadScript(text, nullptr, definitions, ScriptPlayer::LoadModeOpen,
                           ScriptPlayer::OpenTimeLimitTu, nullptr, nullptr, nullptr, nullptr, false,
                           false, false);
    }
    FreeUval(&text);
    FreeUval(&definitions);
    deleteScriptPlayer(player);
}

}  // namespace

Result ScriptPlayerUnitTest() {
    SelfTestPassFlag flag;
    const LiveCounts start;
    PlayAndSeek(flag, start);
    flag.check(LiveCounts() == start);
    WriteShow(false);
    flag.check(LiveCounts() == start);
    WriteShow(true);
    ShellDefFactory::instance()->releaseUnused();
    TrailDefFactory::instance()->releaseUnused();
    flag.check(LiveCounts() == start);
    return flag.result();
}
