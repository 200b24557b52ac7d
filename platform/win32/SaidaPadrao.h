// Where the process's standard output goes.
//
//   if (SaidaPadraoDescartada()) ... // messages go to the event log instead
#pragma once

// True when the standard output is closed or is /dev/null, as for a process
// started by another with no one to read it.
bool SaidaPadraoDescartada();
