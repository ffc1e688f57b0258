/*
 * Assembles the command line from the separate command modules and turns its outcome into an exit
 * code. The registration functions only describe commands; the work happens in callbacks during
 * app.parse, and failures come back from there as exceptions. Warnings go to the caller's err
 * stream for the length of one run.
 */
#include "commands.h"

#include "clidatei.h"
#include "cmd_channels.h"
#include "cmd_draw.h"
#include "cmd_drawlegacy.h"
#include "cmd_entry.h"
#include "cmd_export.h"
#include "cmd_file.h"
#include "cmd_import.h"
#include "cmd_print.h"
#include "cmd_refly.h"
#include "cmd_register.h"
#include "cmd_results.h"
#include "cmd_rohpunkte.h"
#include "cmd_rounds.h"
#include "cmd_rules.h"
#include "cmd_teams.h"

#include "foundation/version.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace {
// Returns a reference to the function-local static, so the same call serves to set and to read the
// hook; null means no further commands.
void (*&WeitereBefehle())(CLI::App&, std::ostream&) {
  static void (*f)(CLI::App&, std::ostream&) = nullptr;
  return f;
}
} // namespace

void SetzeWeitereBefehle(void (*Registrieren)(CLI::App&, std::ostream&)) {
  WeitereBefehle() = Registrieren;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CLI::App app{"aviscor-cli: Wettbewerbe für Modellsegelflug ohne Oberfläche auswerten"};
  app.name("aviscor-cli");
  app.set_version_flag("--version", std::string("aviscor-cli ") + AVISCOR_VERSION_TEXT);
  // At most one command per run; none is allowed too and leads to the help text at the end.
  app.require_subcommand(0, 1);
  CliWarnungenAn(&err);
  // Detaches the warnings on every way out, exceptions included, because err belongs to the caller
  // and may not outlive this call.
  struct WarnungenEnde {
    ~WarnungenEnde() { CliWarnungenAn(nullptr); }
  } warnungenEnde;
  RegisterRulesCommand(app, out);
  RegisterEntryCommand(app, out);
  RegisterFileCommands(app, out);
  RegisterResultsCommand(app, out);
  RegisterTeamsCommand(app, out);
  RegisterChannelsCommand(app, out);
  RegisterRohpunkteCommand(app, out);
  RegisterRoundsCommand(app, out);
  RegisterDrawCommand(app, out);
  RegisterReflyCommand(app, out);
  RegisterPenaltyCommand(app, out);
  RegisterImportCommands(app, out);
  RegisterRegisterCommand(app, out);
  RegisterDrawLegacyCommand(app, out);
  RegisterPrintCommand(app, out);
  RegisterExportCommands(app, out);
  if (WeitereBefehle()) WeitereBefehle()(app, out);

  // Points into the strings of args, which must stay unchanged until the parse is done.
  std::vector<const char*> argv;
  argv.reserve(args.size());
  for (const auto& a : args)
    argv.push_back(a.c_str());

  // Help, version and RuntimeError all derive from ParseError, so its handler has to come last;
  // placed first, it would make --help end with 1.
  try {
    app.parse(static_cast<int>(argv.size()), argv.data());
  } catch (const CLI::CallForHelp& e) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp& e) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion& e) {
    out << e.what() << '\n';
    return 0;
  } catch (const CLI::RuntimeError& e) {
    // A command that fails on a file ends with the code it chose.
    err << "aviscor-cli: " << e.what() << '\n';
    return e.get_exit_code();
  } catch (const CLI::ParseError& e) {
    err << "aviscor-cli: " << e.what() << '\n';
    return 1;
  }

  if (app.get_subcommands().empty()) {
    out << app.help();
    return 0;
  }
  return 0;
}
