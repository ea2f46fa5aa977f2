// Tests of the menu command table: every name finds its id and back, names the table does not
// hold find nothing and intern nothing.
#include <cstdint>
#include <set>

#include "CppUnitLite/TestHarness.h"
#include "app/MenuCommands.h"
#include "values/Symbol.h"
#include "values/SymbolTable.h"
#include "values/WellKnownSymbols.h"

// Checks the command table in both directions against the real symbol table, then checks that
// failed look-ups leave the number of symbols unchanged.
struct MenuCommandsFixture : TestFixture {};

TEST_F(MenuCommands, EveryNameFindsItsIdAndBack) {
    std::set<int32_t> ids;
    int32_t expectedId = 1;
    for (const MenuCommand& command : MenuCommands()) {
        // The expected id counts up with the rows, so a gap, a repeat or a row out of order fails
        // here.
        CHECK_EQUAL(expectedId++, command.id);
        CHECK_EQUAL(command.id, MenuCommandIdFromName((*command.name)->name));
        CHECK_EQUAL(*command.name, MenuCommandName(command.id));
        ids.insert(command.id);
    }
    // A command added to the table needs this count raised, and the unknown id 41 below moved on.
    CHECK_EQUAL(40, static_cast<int32_t>(ids.size()));
    CHECK_EQUAL(MenuCommandEditUndo, MenuCommandIdFromName(L"ID_EDIT_UNDO"));
    CHECK_EQUAL(symID_FILE_SOUND_ENABLE, MenuCommandName(MenuCommandFileSoundEnable));
}

TEST_F(MenuCommands, OtherNamesFindNothingAndInternNothing) {
    // Taken before the look-ups, so that a text interned by one of them shows up as a difference
    // afterwards.
    const int32_t symbols = SymbolTable::numSymbolsAllSymbolTables();
    for (const wchar_t* name :
         {L"This menu doesn't exist", L"id_edit_undo", L"ID_EDIT_UNDO ", L"", L"showDuration"}) {
        CHECK_EQUAL(MenuCommandNone, MenuCommandIdFromName(name));
    }
    CHECK_EQUAL(MenuCommandNone, MenuCommandIdFromName(nullptr));
    CHECK_EQUAL(symbols, SymbolTable::numSymbolsAllSymbolTables());
    for (const int32_t id : {0, -1, 41, 1023}) CHECK_EQUAL(nullptr, MenuCommandName(id));
}
