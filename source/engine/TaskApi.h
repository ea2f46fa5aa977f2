// TaskApi: one of the engine's cooperative tasks, which waits for the firework-definition service
// to answer a request and then does its work with the delivered definitions. The TaskManager runs
// a slice of it (run) on every idle tick of the engine; once the service has answered the task is
// finished, and its work (perform) runs when its request is completed (finishTask), or at once
// for a task made to delete itself when finished. There are no threads.
#pragma once

#include <cstdint>
#include <string>

#include "definitions/UvalOwner.h"
#include "maths/Common.h"

class FireWindowApi;
class TaskManager;
class Uval;
class ZebServiceApi;

// Copies the text into a caller's buffer of the capacity in characters, cut to fit and always
// terminated; nothing for a null buffer or no capacity. A null text empties the buffer.
void CopyTextToBuffer(wchar_t* buffer, int32_t capacity, const wchar_t* text);

class TaskApi {
public:
    // The longest message a task keeps, in characters, terminator included.
    static constexpr int32_t kMessageCapacity = 2000;

    TaskApi(const TaskApi&) = delete;
    TaskApi& operator=(const TaskApi&) = delete;
    // A task that is not finished cancels its service request.
    virtual ~TaskApi();

    // One slice: asks whether the service has answered; once it has, the task is finished and,
    // when it deletes itself when finished, completes with no buffer.
    void run();
    [[nodiscard]] bool finished() const { return finished_; }
    [[nodiscard]] int32_t taskId() const { return taskId_; }
    [[nodiscard]] bool deleteWhenFinished() const { return deleteWhenFinished_; }
    [[nodiscard]] bool readyToDelete() const { return finished_ && deleteWhenFinished_; }
    [[nodiscard]] bool hasErrorMessage() const { return !message_.empty(); }
    [[nodiscard]] const std::wstring& message() const { return message_; }
    [[nodiscard]] int32_t result() const { return result_; }

    // Takes the answer and does the task's work with it; the message goes into the buffer (or the
    // buffer is emptied). 1 when the task has a message, else 0.
    Result finishTask(wchar_t* buffer, int32_t capacity);

    // The launch settings of an insert, which the application reads and corrects before the
    // request completes; 1 for tasks that insert nothing.
    virtual Result insertResults(Uval** placements, int32_t* launchPosId, bool* isFieldChain,
                                 bool* alignCueGroup, int32_t* cueMarkerId,
                                 int32_t* cueMarkerTimeTu) const;
    virtual Result setInsertOptions(const Uval* placements, int32_t launchPosId, bool isFieldChain,
                                    bool alignCueGroup, int32_t cueMarkerId,
                                    int32_t cueMarkerTimeTu);

    // The requested list, stored with the answer in the manager's cache once the answer comes.
    void setCacheKey(Uval* key) { cacheKey_.chain = key; }

protected:
    // Without a request (zebRequest 0) the task starts with the cached answer, which it owns.
    TaskApi(TaskManager* manager, ZebServiceApi* zebService, FireWindowApi* owner,
            int32_t serviceKey, bool deleteWhenFinished, int32_t zebRequest, Uval* cachedAnswer);

    // The service's answer was an error or no answer came: the buffers of the work are freed.
    virtual void releaseBuffers() = 0;
    // The work with the definitions of an (ok ...) answer, which it takes over.
    virtual void perform(Uval* answer) = 0;

    // Keeps the message, cut to the capacity; logged through the owner when the task completes
    // on its own, as no caller is there to show it.
    void setMessage(const wchar_t* text);
    void setResult(int32_t result) { result_ = result; }
    [[nodiscard]] FireWindowApi* owner() const { return owner_; }

private:
    // The answer from the service, or the cached one; null when there is none.
    [[nodiscard]] Uval* takeAnswer();
    // A keyed message for an answer of missing rights: the ids the library lacks, or else the ids
    // the user may not have, a long list cut after a few.
    void setMissingRightsMessage(const Uval* ids);

    int32_t taskId_;
    bool deleteWhenFinished_;
    bool finished_ = false;
    int32_t zebRequest_;
    std::wstring message_;
    int32_t result_ = -1;
    ZebServiceApi* zebService_;
    FireWindowApi* owner_;
    TaskManager* manager_;
    int32_t serviceKey_;
    UvalOwner cachedAnswer_;
    UvalOwner cacheKey_;
};
