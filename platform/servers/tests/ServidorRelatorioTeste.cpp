// A small report server for the transport tests: serves RelatorioFalso over
// the local socket and ends when its last object is released (or after 20 s
// without one).
#include <chrono>
#include <thread>

#include "com/ServidorLocal.h"
#include "servers/relatorio/MarshalRelatorio.h"
#include "servers/tests/RelatorioFalso.h"

int main()
{
  RegistraMarshalRelatorio();
  DWORD cookie = 0;
  if (FAILED(CoRegisterClassObject(CLSID_QVZR_Relatorio, CriaRelatorioFalso, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                   &cookie)))
    return 1;
  bool atendeu = false;
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < limite) {
    atendeu = atendeu || RelatorioFalso::vivos > 0;
    if (atendeu && RelatorioFalso::vivos == 0)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  CoRevokeClassObject(cookie);
  return 0;
}
