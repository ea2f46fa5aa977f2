// TaskManagerUnitTest: open-show tasks for unitTest/TestShow.zes through the local definition
// services, the failing account service, the test forms and the engine window that does nothing.
#include "app/TaskManagerUnitTest.h"

#include <array>

#include "app/ErrorGeneratingUserAccountService.h"
#include "app/LocalUserAccountService.h"
#include "app/LocalZebService.h"
#include "engine/NullFireWindow.h"
#include "engine/OpenShowTask.h"
#include "engine/TaskManager.h"
#include "platform/DataDirectory.h"
#include "platform/Files.h"
#include "values/TextEncoding.h"
#include "values/Uval.h"
#include "values/UvalReader.h"
#include "values/WellKnownSymbols.h"

namespace {

constexpr int32_t kPathCapacity = 2000;
constexpr int32_t kServiceKey = 0;

enum class Accounts { Local, LocalForTests, Failing };

struct Scenario {
    Accounts accounts;
    bool zebForTests;
    bool window;
    bool damaged;  // the first (id version) pair of the fireworks list has a false for its id
};
constexpr std::array<Scenario, 6> kScenarios = {{
    {Accounts::Local, false, false, false},
    {Accounts::Local, false, true, false},
    {Accounts::Failing, false, true, false},
    {Accounts::Failing, true, true, false},
    {Accounts::Local, false, true, true},
    {Accounts::LocalForTests, false, true, false},
}};

UserAccountServiceApi* NewAccounts(Accounts accounts) {
    switch (accounts) {
        case Accounts::Local:
            return NewLocalUserAccountService();
        case Accounts::LocalForTests:
            return NewLocalUserAccountServiceForTests();
        case Accounts::Failing:
            break;
    }
    return NewErrorGeneratingUserAccountService();
}

void Damage(Uval* show) {
    Uval* head = nullptr;
    if (show == nullptr || !show->getAttributeBinding(symFireworks, &head)) return;
    Uval* pair = head->cdr();
    if (pair == nullptr || pair->listValue() == nullptr) return;
    Uval* id = pair->listValue();
    Uval* next = id->cdr();
    *id = Uval::initBool(false);
    id->setNext(next);
}

// The definition service asks for the rights in one round and loads once they come in the next.
void ServeRequests(ZebServiceApi* zeb, UserAccountServiceApi* accounts) {
    for (int32_t round = 0; round < 2; ++round) {
        zeb->processRequests();
        accounts->processRequests();
    }
}

}  // namespace

Result TaskManagerUnitTest() {
    bool ok = true;
    const auto check = [&ok](bool condition) { ok = ok && condition; };
    const int32_t numUvals = Uval::numUvals();

    wchar_t path[kPathCapacity];
    check(!JoinPath(path, kPathCapacity, DataDirectory(), L"unitTest/TestShow.zes"));
    wchar_t* text = LoadTextFile(path);
    Uval* shows[kScenarios.size()] = {};
    shows[0] = text != nullptr ? NewTreeFromWcs(text) : nullptr;
    FreeWcs(&text);
    check(shows[0] != nullptr);
    for (size_t i = 1; i < kScenarios.size(); ++i) {
        shows[i] = shows[0] != nullptr ? shows[0]->newCopy() : nullptr;
    }

    for (size_t i = 0; i < kScenarios.size(); ++i) {
        const Scenario& s = kScenarios[i];
        UserAccountServiceApi* accounts = NewAccounts(s.accounts);
        ZebServiceApi* zeb =
            s.zebForTests ? NewLocalZebServiceForTests(accounts) : NewLocalZebService(accounts);
        FireWindowApi* window = s.window ? newNullFireWindow() : nullptr;
        TaskManager* manager = newTaskManager(zeb, window);
        if (s.damaged) Damage(shows[i]);
        const Result r = manager->addOpenShowTask(kServiceKey, path, shows[i], nullptr, true,
                                                  nullptr, OpenShowTask::kOpenShow);
        if (s.damaged) {
            check(r == 1);
            check(manager->taskCount() == 0);
        } else {
            check(r == Ok);
            check(manager->taskCount() == 1);
            // One slice does not finish the task while its request waits at the services.
            manager->processTasks();
            check(manager->taskCount() == 1);
            ServeRequests(zeb, accounts);
            manager->processTasks();
            check(manager->taskCount() == 0);
        }
        // An accepted task took the show; a refused one left it here.
        if (r != Ok) FreeUval(&shows[i]);
        deleteTaskManager(manager);
        zeb->release();
        accounts->release();
        if (window != nullptr) window->release();
    }

    check(Uval::numUvals() == numUvals);
    return ok ? Ok : 1;
}
