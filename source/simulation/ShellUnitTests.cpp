// The stand-alone self-tests of shells, shell definitions and the shell-def factory.
#include "simulation/ShellUnitTests.h"

#include <array>
#include <vector>

#include "pixmaps/Pixel.h"
#include "simulation/AccBuffer.h"
#include "simulation/SelfTestPassFlag.h"
#include "simulation/Shell.h"
#include "simulation/ShellDef.h"
#include "simulation/ShellDefFactory.h"
#include "simulation/ShellDefParams.h"
#include "simulation/StubTrailDefApi.h"
#include "simulation/TrailDef.h"
#include "simulation/TrailDefApi.h"
#include "simulation/TrailDefFactory.h"
#include "simulation/TrailDefParams.h"
#include "values/Log.h"
#include "values/Uval.h"

namespace {

// Prints the flag as it stands at the call, so a check placed after the call cannot change that
// line.
void LogCase(const SelfTestPassFlag& flag, const wchar_t* text) {
    LogWcs(flag.pass ? L"[Passed] " : L"[FAILED] ");
    LogWcs(text);
    LogWcs(L"\n");
}

// The slot values of both shell tests: nose 4, spacing as given, the whole flight.
TrailSlotParams SlotValues(float spacing) {
    TrailSlotParams values;
    values.clear();
    values.nose = 4;
    values.spacing = spacing;
    values.durationSteps = 2400;
    return values;
}

// A trail of five frames in two rows, each frame a 2 x 2 square of its own colour.
TrailDef* NewFiveFrameTrailDef(SelfTestPassFlag& flag) {
    TrailDef* trail = TrailDef::create();
    flag.check(trail->setImageArray(1, 2, 2, 0, 5, 1, 0) == Ok);
    std::vector<uint32_t> pixels;
    for (uint32_t colour : {0xFF0000u, 0x00FF00u, 0x0000FFu, 0xFFFF00u, 0xFF00FFu}) {
        // Four equal pixels fill one 2 x 2 frame, so the five colours make 20 pixels, laid out
        // frame after frame.
        pixels.insert(pixels.end(), 4, colour);
    }
    flag.check(trail->setImage(0, 0, 5, pixels.data(), nullptr) == Ok);
    // The second row gets the same pixels; both rows are filled before the images are frozen.
    flag.check(trail->setImage(0, 1, 5, pixels.data(), nullptr) == Ok);
    static_cast<void>(trail->freezeImages());
    // The caller receives the trail's first reference and hands it on to a stub.
    return trail;
}

// Launches straight up from the origin. next becomes the follower of the new shell, so a list is
// built from its tail, and the caller has to store the result as the new head.
Shell* Launch(ShellDef* def, float speed, Shell* next) {
    return Shell::create(def, 0, 0, 0, Vec3{}, Vec3{0.0f, speed, 0.0f}, 0, next);
}

// Steps the shell that link points to, which must not be null. If that shell is removed, the same
// link comes back and now points to its follower; otherwise the shell's own next link comes back.
Shell** StepHead(Shell** link, AccBuffer* buffer) {
    return (*link)->step(nullptr, buffer, 1.0f, Vec2{16.0f, 16.0f}, Vec3{}, link);
}

bool PixmapIsBlank(const Pixmap& pixmap) {
    return pixmap.comparePattern(0, 0, 0, 0, nullptr, 1) == 0;
}

}  // namespace

Result ShellUnitTest() {
    SelfTestPassFlag flag;
    // The checks compare with these starting counts, so objects that were already alive do not
    // disturb them.
    const int32_t shellsBefore = Shell::liveCount();
    const int32_t defsBefore = ShellDef::liveCount();
    const int32_t trailsBefore = TrailDef::liveCount();
    TrailDef* trail = NewFiveFrameTrailDef(flag);
    ShellDef* def =
        ShellDef::create(1, 0, 0, SoundDefRef::none(), 3, -0.2f, 0.05f, 0.2f, 0.0f, 0.0f, nullptr);
    StubTrailDefApi* stub = StubTrailDefApi::create(trail);
    flag.check(def->setTrailSlot(0, stub, SlotValues(0.5f)) == Ok);

    // Case 1: a fresh shell, burnt out, is removed by its next step.
    Shell* head = Launch(def, 10.0f, nullptr);
    flag.check(head->pendingImpulse().equals(Vec3{}));
    flag.check(!head->isBelowGround());
    flag.check(head->star().position.equals(Vec3{}));
    flag.check(head->star().velocity.equals(Vec3{0.0f, 10.0f, 0.0f}));
    flag.check(head->stepsLeft() == 3);
    flag.check(!head->hasNoStepsLeft());
    // Burning out only takes away the remaining steps. The shell stays in the list until its next
    // step, which removes it and writes its follower, here null, into head.
    head->burnOut();
    flag.check(head->hasNoStepsLeft());
    StepHead(&head, nullptr);
    flag.check(head == nullptr);
    flag.check(Shell::liveCount() == shellsBefore);
    // The removed shell has given back its reference to the def, leaving the one held by this
    // test.
    flag.check(def->referenceCount() == 1);
    LogCase(flag, L"Test 1: Tombstones.");

    // Case 2: a burnt-out head is spliced out; a live shell stays and hands on its next link.
    AccBuffer buffer;
    buffer.resize(64, 64);
    Pixmap pixmap = Pixmap::create(64, 64);
    Shell* f = Launch(def, 10.0f, nullptr);
    head = Launch(def, 12.0f, f);
    head->burnOut();
    Shell** link = StepHead(&head, &buffer);
    // The burnt-out shell is gone, so head itself was rewritten to f and the link returned is
    // still head's address.
    flag.check(link == &head && *link == f);
    // f is alive, so this step lays a trail into the buffer, which case 3 renders. The link
    // returned is f's own next link, null at the end of the list.
    Shell** after = StepHead(link, &buffer);
    flag.check(*after == nullptr);
    f->burnOut();
    // Goes through head again, since after is a link inside f, and f is removed by this step.
    link = StepHead(&head, &buffer);
    flag.check(*link == nullptr && head == nullptr);
    flag.check(Shell::liveCount() == shellsBefore);
    flag.check(def->referenceCount() == 1);
    LogCase(flag, L"Test 2: Splicing.");

    // Case 3: F's step laid its trail from frame 1 on, for the trail's five frames.
    pixmap.fill(0);
    buffer.render(1, pixmap, 0, 0);
    flag.check(!PixmapIsBlank(pixmap));
    LogCase(flag, L"Test 3: Emitting Sparks.");
    pixmap.fill(0);
    // The five frames cover 1 to 5, so frame 6 must be blank.
    buffer.render(6, pixmap, 0, 0);
    flag.check(PixmapIsBlank(pixmap));

    // Case 4: the def's release drops the slot's reference, the stub's the last one.
    def->release();
    flag.check(ShellDef::liveCount() == defsBefore);
    // The trail outlives the def because the stub still holds it.
    flag.check(TrailDef::liveCount() == trailsBefore + 1);
    stub->release();
    flag.check(TrailDef::liveCount() == trailsBefore);
    LogCase(flag, L"Test 4: Releasing references.");
    pixmap.release();
    buffer.resetTiles();
    return flag.result();
}

Result ShellDefUnitTest() {
    SelfTestPassFlag flag;
    const int32_t trailsBefore = TrailDef::liveCount();
    ShellDef* def =
        ShellDef::create(2, 0, 0, SoundDefRef::none(), 4, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, nullptr);
    TrailDef* trail = TrailDef::create();
    flag.check(trail != nullptr);
    flag.check(trail->referenceCount() == 1 && trail->liveMarker() == TrailDef::kLiveMarker);
    static_cast<void>(trail->setImageArray(1, 1, 2, 0, 7, 1, 0));
    StubTrailDefApi* stub = StubTrailDefApi::create(trail);
    flag.check(def->setTrailSlot(0, stub, SlotValues(0.0f)) == Ok);
    flag.check(def->setTrailSlot(1, stub, SlotValues(0.0f)) == Ok);
    // One reference is the test's own and two belong to the slots: the same trail in two slots is
    // counted twice.
    flag.check(stub->referenceCount() == 3);
    stub->release();
    flag.check(stub->referenceCount() == 2);
    // Releasing the def drops both slot references, the last ones, and the trail goes with the
    // stub.
    def->release();
    flag.check(TrailDef::liveCount() == trailsBefore);
    LogCase(flag, L"Test 1: TrailDef references.");
    return flag.result();
}

namespace {

// The counts that every factory test returns to.
struct LiveCounts {
    // The member initialisers read the counters when an object is built, so declaring a LiveCounts
    // takes a snapshot at that point.
    int32_t trails = TrailDef::liveCount();
    int32_t cells = Uval::numLiveNodes();
    int32_t defs = ShellDef::liveCount();
    int32_t shared = ShellDefFactory::sharedCount();
};

// setDefaults() zeroes the whole block first. That matters because blocks are compared word for
// word, so leftovers in unused slots would keep equal definitions apart.
ShellDefParams DefaultsWithGravity(float gravity) {
    ShellDefParams block;
    block.setDefaults();
    block.gravity = gravity;
    return block;
}

// For blocks that name no trail defs or children, so both lists are null with a count of 0. Each
// call gives the caller a reference to release, even when the def was already shared.
ShellDef* Get(ShellDefFactory& factory, const ShellDefParams& block) {
    return factory.getSharedShellDef(block, nullptr, 0, nullptr, 0);
}

// Sharing by the whole block, and pruning of the entries only the factory holds.
void CheckSharingByBlock(SelfTestPassFlag& flag, const LiveCounts& start) {
    ShellDefFactory* factory = NewShellDefFactory();
    const ShellDefParams a = DefaultsWithGravity(-0.2f);
    ShellDef* a1 = Get(*factory, a);
    ShellDef* a2 = Get(*factory, a);
    flag.check(a1 != nullptr && a1 == a2);
    const ShellDefParams b = DefaultsWithGravity(-1.0f);
    ShellDef* bDef = Get(*factory, b);
    flag.check(bDef != a1);
    ShellDefParams c = DefaultsWithGravity(-1.0f);
    c.trailEmitters[0].spread = 0.2f;  // in a slot the block does not use
    ShellDef* cDef = Get(*factory, c);
    flag.check(cDef != a1 && cDef != bDef);
    // The snapshot was taken before the two built-in defs were made, so 5 is those two plus the
    // defs of a, b and c.
    flag.check(ShellDef::liveCount() == start.defs + 5);
    bDef->release();
    // The factory still holds b's def, so the caller's release does not end it. Unused entries are
    // dropped by a later get.
    flag.check(ShellDef::liveCount() == start.defs + 5);
    a2->release();
    // Three references were held, by the factory, a1 and a2; one release leaves 2.
    flag.check(a1->liveMarker() == ShellDef::kLiveMarker && a1->referenceCount() == 2);
    a1->release();
    flag.check(a1->referenceCount() == 1);
    ShellDef* again = Get(*factory, a);
    // An entry that only the factory held is found again and not rebuilt: same address, with the
    // count back at 2.
    flag.check(again == a1 && again->referenceCount() == 2);
    again->release();
    flag.check(again->referenceCount() == 1);
    cDef->release();
    const int32_t beforeC = ShellDef::liveCount();
    ShellDef* c2 = Get(*factory, c);
    // The comparison with cDef holds after its release because the factory's reference kept that
    // def alive in between.
    flag.check(c2 == cDef);
    flag.check(ShellDef::liveCount() == beforeC - 1);  // a's entry went (b's went with a's get)
    flag.check(ShellDefFactory::sharedCount() == start.shared + 1);
    // c's def is still held through c2, so it survives both this call and the end of the factory.
    // That leaves it and the two built-ins, the 3 checked below.
    factory->releaseUnused();
    DeleteShellDefFactory(factory);
    flag.check(ShellDefFactory::sharedCount() == start.shared);
    flag.check(ShellDef::liveCount() == start.defs + 3);
    c2->release();
    flag.check(Uval::numLiveNodes() == start.cells);
    flag.check(ShellDef::liveCount() == start.defs + 2);
    flag.check(ShellDefFactory::sharedCount() == start.shared);
}

// Sharing by the references the block names, in their order.
void CheckSharingByReferences(SelfTestPassFlag& flag, const LiveCounts& start) {
    ShellDefFactory* factory = NewShellDefFactory();
    ShellDefParams d;
    d.setDefaults();
    d.numTrailEmitters = 1;
    d.trailEmitters[0].setDefaults();
    d.trailEmitters[0].trailDef = 0;
    d.numGerbs = 2;
    d.gerbs[0].setDefaults();
    d.gerbs[0].shellDef = 0;
    d.gerbs[1].setDefaults();
    d.gerbs[1].shellDef = 1;
    // Each def passed in is named: trail 0 by the slot, children 0 and 1 by the two gerbs.
    flag.check(d.checkReferences(1, 2) == Ok);
    TrailDefParams preset;
    preset.setBasicPreset();
    TrailDefApi* t = TrailDefFactory::instance()->getSharedTrailDef(preset);
    ShellDef* builtIn0 = DefaultShellDef(0);
    ShellDef* builtIn1 = DefaultShellDef(1);
    const std::array<TrailDefApi*, 1> trails = {t};
    const std::array<ShellDef*, 2> inOrder = {builtIn0, builtIn1};
    const std::array<ShellDef*, 2> swapped = {builtIn1, builtIn0};
    ShellDef* d1 = factory->getSharedShellDef(d, trails.data(), 1, inOrder.data(), 2);
    flag.check(ShellDef::liveCount() == start.defs + 3);
    // The block is the same word for word, but its indexes 0 and 1 now stand for the other
    // children, so a separate def is expected.
    ShellDef* d2 = factory->getSharedShellDef(d, trails.data(), 1, swapped.data(), 2);
    flag.check(ShellDef::liveCount() == start.defs + 4);
    flag.check(d2 != d1);
    flag.check(t->referenceCount() >= 2);
    // The test gives up its trail reference here, yet trails still holds the pointer for the next
    // get. That works because d1 and d2 keep the trail alive.
    t->release();
    ShellDef* d3 = factory->getSharedShellDef(d, trails.data(), 1, swapped.data(), 2);
    flag.check(ShellDef::liveCount() == start.defs + 4);
    flag.check(d3 == d2);
    d.setDefaultsWithTrailDef(0);
    // A default block names no trail def or child, so passing some in is refused, while passing
    // none is accepted.
    flag.check(d.checkReferences(1, 2) == 1);
    flag.check(d.checkReferences(0, 0) == Ok);
    const int32_t shared = ShellDefFactory::sharedCount();
    ShellDef* kind0 = Get(*factory, d);
    // A block whose kind is 0 or 1 yields the built-in def itself. No def is created, but the
    // factory's shared count still grows by one entry.
    flag.check(kind0 == builtIn0);
    flag.check(ShellDef::liveCount() == start.defs + 4);
    flag.check(ShellDefFactory::sharedCount() == shared + 1);
    d.setDefaultsWithTrailDef(1);
    ShellDef* kind1 = Get(*factory, d);
    flag.check(kind1 == builtIn1);
    flag.check(ShellDef::liveCount() == start.defs + 4);
    flag.check(ShellDefFactory::sharedCount() == shared + 2);
    // d2 and d3 are the same def and are released once each, because each get gave its own
    // reference. builtIn0 and builtIn1 are left to ReleaseDefaultShellDefs.
    for (ShellDef* def : {d1, d2, d3, kind0, kind1}) ReleaseShellDef(def);
    DeleteShellDefFactory(factory);
}

}  // namespace

Result ShellDefFactoryUnitTest() {
    SelfTestPassFlag flag;
    // Built-in defs left from earlier use would be counted in the snapshot and then released at
    // the end, so the totals would not match.
    ReleaseDefaultShellDefs();
    TrailDefFactory* trails = TrailDefFactory::instance();
    if (trails == nullptr) return 1;
    // Drops cached trail defs that nobody uses, for the same reason; the same call is made before
    // the closing snapshot.
    trails->releaseUnused();
    const LiveCounts start;
    // Has to follow the snapshot: the expected totals in both checks, such as start.defs + 5,
    // include these two defs.
    flag.check(DefaultShellDef(0) != nullptr && DefaultShellDef(1) != nullptr);
    CheckSharingByBlock(flag, start);
    CheckSharingByReferences(flag, start);
    ReleaseDefaultShellDefs();
    trails->releaseUnused();
    const LiveCounts end;
    flag.check(end.cells == start.cells && end.defs == start.defs && end.shared == start.shared &&
               end.trails == start.trails);
    return flag.result();
}
