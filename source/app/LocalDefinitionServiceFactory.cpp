// The engine's definition services are the local ones.
#include "app/LocalDefinitionServiceFactory.h"

#include "app/LocalUserAccountService.h"
#include "app/LocalZebService.h"

namespace {

// Stateless, so it is constant-initialised: no static constructor runs for it.
constinit const LocalDefinitionServiceFactory processFactory;

}  // namespace

UserAccountServiceApi* LocalDefinitionServiceFactory::newUserAccountService() const {
    return NewLocalUserAccountService();
}

ZebServiceApi* LocalDefinitionServiceFactory::newZebService(
    UserAccountServiceApi* userAccounts) const {
    return NewLocalZebService(userAccounts);
}

void StartUpDefinitionServices() {
    InstallDefinitionServiceFactory(&processFactory);
}

void ShutDownDefinitionServices() {
    if (InstalledDefinitionServiceFactory() == &processFactory) {
        InstallDefinitionServiceFactory(nullptr);
    }
}
