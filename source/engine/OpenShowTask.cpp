// Opening a show, or filling the copy buffer, with the definitions the service delivered.
#include "engine/OpenShowTask.h"

#include "engine/FireWindowApi.h"
#include "values/Uval.h"

OpenShowTask::OpenShowTask(TaskManager* manager, ZebServiceApi* zebService, FireWindowApi* owner,
                           int32_t serviceKey, bool deleteWhenFinished, int32_t zebRequest,
                           int32_t mode, Uval* showTree, Uval* appData)
    : TaskApi(manager, zebService, owner, serviceKey, deleteWhenFinished, zebRequest, nullptr),
      mode_(mode),
      showTree_(showTree),
      appData_(appData) {}

void OpenShowTask::releaseBuffers() {
    FreeUval(&showTree_.chain);
    FreeUval(&appData_.chain);
}

void OpenShowTask::perform(Uval* answer) {
    UvalOwner head(answer);
    if (owner() == nullptr) {
        releaseBuffers();
        return;
    }
    // The delivered definitions are the entries after the answer's ok.
    UvalOwner definitions(answer->cdr());
    answer->setNext(nullptr);
    bool done = false;
    if (mode_ == kOpenShow) {
        setResult(owner()->openScript(showTree_.chain, definitions.chain, appData_.chain));
        done = result() != -1;
    } else {
        setResult(-1);
        done = owner()->setCopyBuffer(showTree_.chain, definitions.chain, appData_.chain) == Ok;
    }
    if (done) {
        // The engine owns the three trees now.
        showTree_.release();
        definitions.release();
        appData_.release();
        return;
    }
    setMessage(L"{ShowFileAppearsCorrupted} Show file appears corrupted.\n");
    releaseBuffers();
}
