// FakeSimulator: the shell list of the self-tests.
#include "simulation/FakeSimulator.h"

#include "simulation/Shell.h"

// Keeps launched shells in a linked list starting at head: launching puts a shell in front,
// stepping walks the links, and destruction releases what is left.
FakeSimulator::~FakeSimulator() {
    releaseShells();
}

bool FakeSimulator::project(const Vec3& world, Vec2& screen) {
    if (behindViewer) return false;
    // World y points up and screen y down, hence the minus: with the defaults (2, 3) maps to (18,
    // 13).
    screen = {world.x * pixelsPerMetre + origin.x, -world.y * pixelsPerMetre + origin.y};
    return true;
}

Shell* FakeSimulator::launchShell(ShellDef* def, int32_t frameNumber, int32_t seed,
                                  int32_t variation, const Vec3& position, const Vec3& velocity,
                                  uint32_t elapsedSteps) {
    Shell* shell =
        Shell::create(def, frameNumber, seed, variation, position, velocity, elapsedSteps, head);
    // head changes only after a successful create, so a failed launch leaves the list intact.
    if (shell == nullptr) return nullptr;
    head = shell;
    shell->addReference();
    return shell;
}

// step() gets the link that points at the shell and returns the link to go on from.
void FakeSimulator::stepAll(float scale, const Vec3& air) {
    Shell** link = &head;
    while (*link != nullptr) link = (*link)->step(this, nullptr, scale, origin, air, link);
}

std::vector<Shell*> FakeSimulator::shells() const {
    std::vector<Shell*> list;
    for (Shell* shell = head; shell != nullptr; shell = shell->next()) list.push_back(shell);
    return list;
}

// The loop ends because each call moves the next shell into head.
void FakeSimulator::releaseShells() {
    Shell** link = &head;
    while (*link != nullptr) (*link)->unlinkAndRelease(link);
}
