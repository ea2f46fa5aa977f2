// TaskManager: runs the engine's cooperative tasks (opening a show file, inserting a firework),
// one slice of each on every idle tick, and keeps the answers of the firework-definition service
// to inserts, so that inserting the same fireworks again needs no request.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "definitions/UvalOwner.h"
#include "engine/EngineIds.h"
#include "maths/Common.h"

class FireWindowApi;
class TaskApi;
class Uval;
class ZebServiceApi;
struct InsertSettings;

class TaskManager {
public:
    // Sends the tasks' requests to the service and gives them the owner (the engine, or null) to
    // call back; owns neither.
    TaskManager(ZebServiceApi* zebService, FireWindowApi* owner);
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;
    // Deletes every task, cancelling the requests they still wait on.
    ~TaskManager();

    [[nodiscard]] int32_t taskCount() const { return static_cast<int32_t>(tasks_.size()); }
    // One slice of every task, newest first; a task that completed on its own is deleted.
    void processTasks();

    // A task that opens the show tree (mode 1) or puts it into the copy buffer (mode 2) once the
    // definitions of its fireworks list have come, without those of the aggregates (group, cake
    // and chain), which the service does not deliver. 0: the task owns the show tree and the
    // application data (either may be null), and its id is in taskId when given. 1, with nothing
    // made and the trees left to the caller, for a tree without a fireworks list of (id version)
    // pairs of ints or a pathname of 2000 characters or more.
    Result addOpenShowTask(int32_t serviceKey, const wchar_t* pathname, Uval* showTree,
                           int32_t* taskId, bool deleteWhenFinished, Uval* appData, int32_t mode);
    // A task that inserts the firework of the settings (the task takes over the variation, and
    // copies the placements); it asks for the firework's own definition and those of the
    // components of the variation, unless an earlier insert got the answer to that very list.
    int32_t setupInsertTask(int32_t serviceKey, const InsertSettings& settings, Uval* variation,
                            bool deleteWhenFinished);

    // Each takes the task out, completes it (its message into the buffer, or the buffer emptied)
    // and deletes it. finishOpenTask gives the opened show's id, or -1; finishInsertTask 1 when
    // the task has a message, else 0. An unknown task id gives -1 or 1, the buffer untouched.
    ShowId finishOpenTask(int32_t taskId, wchar_t* buffer, int32_t capacity);
    Result finishInsertTask(int32_t taskId, wchar_t* buffer, int32_t capacity);
    [[nodiscard]] bool taskFinished(int32_t taskId) const;
    // The insert task's options; 1 for an unknown task or one that inserts nothing.
    Result insertResults(int32_t taskId, Uval** placements, int32_t* launchPosId,
                         bool* isFieldChain, bool* alignCueGroup, int32_t* cueMarkerId,
                         int32_t* cueMarkerTimeTu) const;
    Result setInsertOptions(int32_t taskId, const Uval* placements, int32_t launchPosId,
                            bool isFieldChain, bool alignCueGroup, int32_t cueMarkerId,
                            int32_t cueMarkerTimeTu);

    // Keeps a copy of the service's answer under the requested list, which it takes over (it is
    // freed when that list has an answer already).
    void storeAnswer(Uval* key, const Uval& answer);

private:
    struct CachedAnswer {
        CachedAnswer(Uval* k, Uval* a) : key(k), answer(a) {}
        UvalOwner key;
        UvalOwner answer;
    };

    // The service's request for the pairs; 0 without a service, so that the task finishes at
    // once and completes with a message.
    [[nodiscard]] int32_t newRequest(int32_t serviceKey, const Uval* pairs) const;
    [[nodiscard]] TaskApi* findTask(int32_t taskId) const;
    // Takes the task out of the list; null when there is none of that id.
    std::unique_ptr<TaskApi> takeTask(int32_t taskId);
    [[nodiscard]] const CachedAnswer* findAnswer(const Uval* key) const;

    ZebServiceApi* zebService_;
    FireWindowApi* owner_;
    std::list<std::unique_ptr<TaskApi>> tasks_;  // newest first
    std::list<CachedAnswer> resultCache_;
};

TaskManager* newTaskManager(ZebServiceApi* zebService, FireWindowApi* owner);
// Deletes the manager with its tasks; nothing for null.
void deleteTaskManager(TaskManager* manager);
