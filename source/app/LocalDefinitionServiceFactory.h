// LocalDefinitionServiceFactory: the factory through which the engine makes the local
// definition services (LocalUserAccountService, LocalZebService over the data directory's
// library). Start-up installs the process's one factory; shut-down takes it out again.
#pragma once

#include "engine/DefinitionServiceFactoryApi.h"

class LocalDefinitionServiceFactory final : public DefinitionServiceFactoryApi {
public:
    [[nodiscard]] UserAccountServiceApi* newUserAccountService() const override;
    [[nodiscard]] ZebServiceApi* newZebService(UserAccountServiceApi* userAccounts) const override;
};

// Installs the process's local factory for the engine.
void StartUpDefinitionServices();
// Uninstalls it when it is still the installed one.
void ShutDownDefinitionServices();
