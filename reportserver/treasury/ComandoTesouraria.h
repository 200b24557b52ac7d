// ComandoTesouraria: the command a click on a treasury entry's
// identification runs: the module's treasury program on that entry, with
// the arguments the builder fills. Stored with the report; never run here.
//
//   m_pMontaRelatorio->SetCmdCallbackCampoEx(146, COMANDO_LANCAMENTO_TESOURARIA, 0);
#pragma once

inline constexpr char COMANDO_LANCAMENTO_TESOURARIA[] = "ZRTesouraria.exe -E\"%1\" -U%2 -L%3 -P\"%4\"";
