// DefinitionServiceFactoryApi: how the engine makes its definition services. The services are
// the application's (they know where the definition library and the user's rights live), and
// the engine cannot reach up to them, so every program's start-up installs a factory here.
#pragma once

class UserAccountServiceApi;
class ZebServiceApi;

class DefinitionServiceFactoryApi {
public:
    // A new user-account service. Release it after every definition service made on it.
    [[nodiscard]] virtual UserAccountServiceApi* newUserAccountService() const = 0;
    // A new definition service that asks the user-account service for rights; it does not own
    // that service.
    [[nodiscard]] virtual ZebServiceApi* newZebService(
        UserAccountServiceApi* userAccounts) const = 0;

protected:
    ~DefinitionServiceFactoryApi() = default;
};

// The installed factory (not owned), or null before start-up installed one.
const DefinitionServiceFactoryApi* InstalledDefinitionServiceFactory();
// Installs the factory (null uninstalls); gives the one installed before. The factory must
// outlive its installation.
const DefinitionServiceFactoryApi* InstallDefinitionServiceFactory(
    const DefinitionServiceFactoryApi* factory);
