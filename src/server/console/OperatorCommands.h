#pragma once

namespace server {

// pawstreet-server's commands for the console's operators, run from the command line beside a
// node (they need no running server):
//   add-operator NAME [--store sqlite:PATH|postgresql://…]
//   set-operator-password NAME [--store …]
//   remove-operator NAME [--store …]
//   list-operators [--store …]
// `--store` names the nodes' store (the server's default when not given), where the operators
// are kept for every node. A password comes on stdin (one line), never on the command line,
// where other users of the machine could read it. A new password or a removal ends the
// operator's sessions on every node of the store. Each command is a line of the audit log.
bool IsOperatorCommand(const char* command);
int RunOperatorCommand(int argc, char** argv);  // the process's exit status

}  // namespace server
