// The engine's task list and the cache of the service's answers to inserts.
#include "engine/TaskManager.h"

#include <utility>

#include "definitions/DeviceComponents.h"
#include "definitions/UvalChainBuilder.h"
#include "engine/InsertTask.h"
#include "engine/OpenShowTask.h"
#include "engine/TaskApi.h"
#include "engine/ZebServiceApi.h"
#include "values/Uval.h"
#include "values/UvalChain.h"
#include "values/WellKnownSymbols.h"

namespace {

// The terminator counts, so the longest pathname that PathnameFits accepts has 1999 characters.
constexpr int32_t kPathnameCapacity = 2000;

// The aggregates' codes: group, cake and chain are made by the show itself, so the service is
// never asked for them.
bool IsAggregateCode(int32_t id) {
    return id == DefaultFireworkSobDefId || id == GroupSobDefId || id == CakeSobDefId ||
           id == ChainSobDefId;
}

// Appends deep copies of the (id version) pairs whose id is no aggregate code.
void AppendDefinitionPairs(const Uval* pairs, UvalChainBuilder* list) {
    for (const Uval* pair = pairs; pair != nullptr; pair = pair->cdr()) {
        // The pair test must stay first, because the id is read through listValue. Duplicate ids
        // are not removed here.
        if (!IsIntPair(*pair) || IsAggregateCode(pair->listValue()->intValue())) continue;
        list->append(pair->newNodeCopy());
    }
}

// The (id version) pairs of the show's fireworks binding, or null when it has none that are all
// pairs of ints (an empty list is a valid one: found is set then).
const Uval* FireworksPairs(const Uval* showTree, bool* found) {
    // head is read only after the binding was found, which the order of the && operands ensures.
    // The pairs start at the node after head.
    Uval* head = nullptr;
    *found = showTree != nullptr && showTree->getAttributeBinding(symFireworks, &head) &&
             IsListOfIntPairs(head->cdr());
    return *found ? head->cdr() : nullptr;
}

bool PathnameFits(const wchar_t* pathname) {
    if (pathname == nullptr) return true;
    // The scan stops after 2000 characters even when no terminator turns up: one at index 1999
    // still passes, one at index 2000 is not looked at.
    for (int32_t n = 0; n < kPathnameCapacity; ++n) {
        if (pathname[n] == 0) return true;
    }
    return false;
}

}  // namespace

TaskManager::TaskManager(ZebServiceApi* zebService, FireWindowApi* owner)
    : zebService_(zebService), owner_(owner) {}

// Defined here, where TaskApi is a complete type, as the unique_ptrs in the list need for
// deletion. A waiting task cancels its request from its destructor, so the service must outlive
// the manager.
TaskManager::~TaskManager() = default;

void TaskManager::processTasks() {
    // run may complete a task inside this loop. A task pushed to the front meanwhile leaves the
    // iterators of the std::list valid and gets its first slice in the next pass.
    for (auto task = tasks_.begin(); task != tasks_.end();) {
        (*task)->run();
        task = (*task)->readyToDelete() ? tasks_.erase(task) : std::next(task);
    }
}

Result TaskManager::addOpenShowTask(int32_t serviceKey, const wchar_t* pathname, Uval* showTree,
                                    int32_t* taskId, bool deleteWhenFinished, Uval* appData,
                                    int32_t mode) {
    bool found = false;
    const Uval* pairs = FireworksPairs(showTree, &found);
    // Both checks come before the request and the task are made, so that on 1 the caller still
    // owns both trees.
    if (!found || !PathnameFits(pathname)) return 1;
    UvalChainBuilder requested;
    AppendDefinitionPairs(pairs, &requested);
    const UvalOwner list(requested.chain());
    const int32_t request = newRequest(serviceKey, list.chain);
    auto task =
        std::make_unique<OpenShowTask>(this, zebService_, owner_, serviceKey, deleteWhenFinished,
                                       request, mode, showTree, appData);
    // The id must be read before the move in the next line, which leaves task null.
    if (taskId != nullptr) *taskId = task->taskId();
    tasks_.push_front(std::move(task));
    return Ok;
}

int32_t TaskManager::setupInsertTask(int32_t serviceKey, const InsertSettings& settings,
                                     Uval* variation, bool deleteWhenFinished) {
    // The insert's own definition first, then the distinct definitions of its components.
    UvalChainBuilder requested;
    // own keeps the two ints alive while ownPair wraps them as a one-element chain, the form
    // AppendDefinitionPairs walks.
    const UvalOwner own(
        NewUvalList2(Uval::initInt(settings.sobDefId), Uval::initInt(settings.version)));
    const Uval ownPair = Uval::initList(own.chain);
    AppendDefinitionPairs(&ownPair, &requested);
    const UvalOwner components(FireworkDefAndVersionListFromComponentList(variation));
    AppendDefinitionPairs(components.chain, &requested);

    // One list serves as both request and cache key. For a firework (5 1) with a component (7 2)
    // it is ((5 1) (7 2)), and a later insert finds the answer by building an equal list.
    UvalOwner key(requested.chain());
    std::unique_ptr<InsertTask> task;
    if (const CachedAnswer* cached = findAnswer(key.chain)) {
        // Request 0 makes the task finish at its first slice with the cached answer. It gets a
        // copy because it consumes its answer, while the cache entry stays for later inserts.
        task =
            std::make_unique<InsertTask>(this, nullptr, owner_, serviceKey, deleteWhenFinished, 0,
                                         cached->answer.chain->newCopy(), settings, variation);
    } else {
        const int32_t request = newRequest(serviceKey, key.chain);
        task =
            std::make_unique<InsertTask>(this, zebService_, owner_, serviceKey, deleteWhenFinished,
                                         request, nullptr, settings, variation);
        // Released only after newRequest has read the list. The task stores an answer under this
        // key only when it is an ok one, so a failed request is asked again by the next insert.
        task->setCacheKey(key.release());
    }
    const int32_t id = task->taskId();
    tasks_.push_front(std::move(task));
    return id;
}

int32_t TaskManager::newRequest(int32_t serviceKey, const Uval* pairs) const {
    // With 0 and no cached answer, finishTask finds nothing to take and sets the message that the
    // definitions have not arrived.
    return zebService_ != nullptr ? zebService_->addRequest(serviceKey, pairs) : 0;
}

TaskApi* TaskManager::findTask(int32_t taskId) const {
    for (const std::unique_ptr<TaskApi>& task : tasks_) {
        if (task->taskId() == taskId) return task.get();
    }
    return nullptr;
}

std::unique_ptr<TaskApi> TaskManager::takeTask(int32_t taskId) {
    for (auto task = tasks_.begin(); task != tasks_.end(); ++task) {
        if ((*task)->taskId() != taskId) continue;
        // The task is moved out before erase destroys its list node, and the loop is left at once
        // because the iterator is then invalid.
        std::unique_ptr<TaskApi> taken = std::move(*task);
        tasks_.erase(task);
        return taken;
    }
    return nullptr;
}

ShowId TaskManager::finishOpenTask(int32_t taskId, wchar_t* buffer, int32_t capacity) {
    // The task leaves the list before its work runs and is deleted on return, so its id is unknown
    // from here on.
    const std::unique_ptr<TaskApi> task = takeTask(taskId);
    if (task == nullptr) return ShowIdNull;
    task->finishTask(buffer, capacity);
    // The result starts at -1 and stays so unless the task's work sets it, for instance when the
    // service answered with an error.
    return task->result();
}

Result TaskManager::finishInsertTask(int32_t taskId, wchar_t* buffer, int32_t capacity) {
    const std::unique_ptr<TaskApi> task = takeTask(taskId);
    if (task == nullptr) return 1;
    return task->finishTask(buffer, capacity);
}

bool TaskManager::taskFinished(int32_t taskId) const {
    const TaskApi* task = findTask(taskId);
    // A task that deletes itself is erased in the same processTasks pass that finishes it, so
    // afterwards its id gives false here.
    return task != nullptr && task->finished();
}

Result TaskManager::insertResults(int32_t taskId, Uval** placements, int32_t* launchPosId,
                                  bool* isFieldChain, bool* alignCueGroup, int32_t* cueMarkerId,
                                  int32_t* cueMarkerTimeTu) const {
    const TaskApi* task = findTask(taskId);
    if (task == nullptr) return 1;
    return task->insertResults(placements, launchPosId, isFieldChain, alignCueGroup, cueMarkerId,
                               cueMarkerTimeTu);
}

Result TaskManager::setInsertOptions(int32_t taskId, const Uval* placements, int32_t launchPosId,
                                     bool isFieldChain, bool alignCueGroup, int32_t cueMarkerId,
                                     int32_t cueMarkerTimeTu) {
    TaskApi* task = findTask(taskId);
    if (task == nullptr) return 1;
    return task->setInsertOptions(placements, launchPosId, isFieldChain, alignCueGroup, cueMarkerId,
                                  cueMarkerTimeTu);
}

const TaskManager::CachedAnswer* TaskManager::findAnswer(const Uval* key) const {
    for (const CachedAnswer& entry : resultCache_) {
        if (deepEqualsOrBothNull(entry.key.chain, key)) return &entry;
    }
    return nullptr;
}

void TaskManager::storeAnswer(Uval* key, const Uval& answer) {
    // Two inserts of the same list can both send a request before either is answered; the first
    // answer stored is kept.
    if (findAnswer(key) != nullptr) {
        FreeUval(&key);
        return;
    }
    // The answer is copied because finishTask goes on to hand the original to perform.
    resultCache_.emplace_back(key, answer.newCopy());
}

TaskManager* newTaskManager(ZebServiceApi* zebService, FireWindowApi* owner) {
    return new TaskManager(zebService, owner);
}

void deleteTaskManager(TaskManager* manager) {
    delete manager;
}
