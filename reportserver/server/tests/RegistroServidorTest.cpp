/*
 * Checks registration and removal of the server by comparing a text dump of the registry with one
 * built by hand. A test opens a temporary registry, creates the services key, calls the module and
 * compares ChavesDoServidor with Esperado. The comparison is of whole strings, so both functions
 * must go through the keys in the same order, and a key too many fails a test just as a missing
 * one does.
 */
#include <gtest/gtest.h>

#include <string>

#include "reportserver/server/ModuloServidor.h"
#include "reportserver/server/tests/ArvoreRegistro.h"
#include "win32/MessageBox.h"
#include "win32/Modulo.h"
#include "win32/Registry.h"
#include "win32/TemporaryRegistry.h"

namespace {

// Every key the server writes, and the service entry.
std::string ChavesDoServidor()
{
  std::string texto;
  // Esperado follows the order of this list. A key that does not exist adds nothing to the text,
  // so after removal the two VEDROL.QVZR_Relatorio keys simply drop out of it.
  for (const char* chave : {"AppID", "CLSID", "Interface", "TypeLib", "VEDROL.QVZR_Relatorio",
                            "VEDROL.QVZR_Relatorio.1"})
    texto += TextoDaArvore(HKEY_CLASSES_ROOT, chave);
  return texto + TextoDaArvore(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services");
}

// The flags are separate because registering without the service after registering with it is
// expected to leave ServiceParameters alone behind, which is Esperado(false, true).
std::string Esperado(bool comoServico, bool parametrosDoServico)
{
  // The same path is expected in LocalServer32, in the type library's win32 key and, with the
  // service, in ImagePath.
  const std::string programa = CaminhoLinuxDoPrograma();
  const std::string appId = "AppID\\{0A2EAB77-D323-11D2-8089-00A0C9EC1117}";
  const std::string clsid = "CLSID\\{0A2EAB83-D323-11D2-8089-00A0C9EC1117}";
  const std::string typeLib = "TypeLib\\{0A2EAB76-D323-11D2-8089-00A0C9EC1117}";
  std::string texto = "AppID\n"
                      "AppID\\VEDROL.EXE\n"
                      "AppID\\VEDROL.EXE: AppID = \"{0A2EAB77-D323-11D2-8089-00A0C9EC1117}\"\n" +
                      appId + "\n" + appId + ": @ = \"VEDROL\"\n";
  // Within a key the values come sorted and before the subkeys. "@" sorts ahead of the letters, so
  // the default value leads, then LocalService, then ServiceParameters.
  if (comoServico)
    texto += appId + ": LocalService = \"VEDROL\"\n";
  if (parametrosDoServico)
    texto += appId + ": ServiceParameters = \"-Service\"\n";
  texto += "CLSID\n" + clsid + "\n" + clsid + ": @ = \"QVZR_Relatorio Class\"\n" + clsid +
           ": AppID = \"{0A2EAB77-D323-11D2-8089-00A0C9EC1117}\"\n" + clsid + "\\LocalServer32\n" + clsid +
           "\\LocalServer32: @ = \"" + programa + "\"\n" + clsid + "\\ProgID\n" + clsid +
           "\\ProgID: @ = \"VEDROL.QVZR_Relatorio.1\"\n" + clsid + "\\TypeLib\n" + clsid +
           "\\TypeLib: @ = \"{0A2EAB76-D323-11D2-8089-00A0C9EC1117}\"\n" + clsid + "\\VersionIndependentProgID\n" +
           clsid +
           "\\VersionIndependentProgID: @ = \"VEDROL.QVZR_Relatorio\"\n"
           "Interface\n"
           "Interface\\{0A2EAB82-D323-11D2-8089-00A0C9EC1117}\n"
           "Interface\\{0A2EAB82-D323-11D2-8089-00A0C9EC1117}: @ = \"IQVZR_Relatorio\"\n"
           "Interface\\{0A2EAB82-D323-11D2-8089-00A0C9EC1117}\\TypeLib\n"
           "Interface\\{0A2EAB82-D323-11D2-8089-00A0C9EC1117}\\TypeLib: @ = "
           "\"{0A2EAB76-D323-11D2-8089-00A0C9EC1117}\"\n"
           "TypeLib\n" +
           typeLib + "\n" + typeLib + "\\1.0\n" + typeLib + "\\1.0: @ = \"VEDROL 1.0 Type Library\"\n" + typeLib +
           "\\1.0\\0\n" + typeLib + "\\1.0\\0\\win32\n" + typeLib + "\\1.0\\0\\win32: @ = \"" + programa +
           "\"\n"
           "VEDROL.QVZR_Relatorio\n"
           "VEDROL.QVZR_Relatorio: @ = \"QVZR_Relatorio Class\"\n"
           "VEDROL.QVZR_Relatorio\\CLSID\n"
           "VEDROL.QVZR_Relatorio\\CLSID: @ = \"{0A2EAB83-D323-11D2-8089-00A0C9EC1117}\"\n"
           "VEDROL.QVZR_Relatorio\\CurVer\n"
           "VEDROL.QVZR_Relatorio\\CurVer: @ = \"VEDROL.QVZR_Relatorio.1\"\n"
           "VEDROL.QVZR_Relatorio.1\n"
           "VEDROL.QVZR_Relatorio.1: @ = \"QVZR_Relatorio Class\"\n"
           "VEDROL.QVZR_Relatorio.1\\CLSID\n"
           "VEDROL.QVZR_Relatorio.1\\CLSID: @ = \"{0A2EAB83-D323-11D2-8089-00A0C9EC1117}\"\n"
           "SYSTEM\\CurrentControlSet\\Services\n";
  if (comoServico) {
    const std::string servico = "SYSTEM\\CurrentControlSet\\Services\\VEDROL";
    // DependOnService is a list of strings: the null after RPCSS and the one closing the list show
    // as "||", because the dump strips a terminator only from REG_SZ and REG_EXPAND_SZ.
    texto += servico + "\n" + servico + ": DependOnService = type 7 \"RPCSS||\"\n" + servico +
             ": DisplayName = \"VEDROL\"\n" + servico + ": ErrorControl = dword 1\n" + servico +
             ": ImagePath = type 2 \"" + programa + "\"\n" + servico + ": ObjectName = \"LocalSystem\"\n" + servico +
             ": Start = dword 3\n" + servico + ": Type = dword 16\n";
  }
  return texto;
}

// The service entry is created by the first registration that needs it.
void CriaRaizServicos()
{
  // With the key made in advance, its line appears in the dump with or without a service, so
  // Esperado can add it unconditionally.
  HKEY chave = nullptr;
  RegCreateKeyA(HKEY_LOCAL_MACHINE, "SYSTEM\\CurrentControlSet\\Services", &chave);
  RegCloseKey(chave);
}

}  // namespace

TEST(RegistroServidor, RegServerGravaAsChavesDoServidorSemServico)
{
  TemporaryRegistry registro;
  CriaRaizServicos();
  RoteiroMensagens mensagens;
  EXPECT_EQ(ModuloServidor().RegisterServer(false), S_OK);
  EXPECT_EQ(ChavesDoServidor(), Esperado(false, false));
  // Registration that succeeds shows no message box.
  EXPECT_TRUE(mensagens.Mostradas().empty());
}

TEST(RegistroServidor, ServiceGravaTambemOServicoEAsDuasVezesDaOMesmo)
{
  TemporaryRegistry registro;
  CriaRaizServicos();
  RoteiroMensagens mensagens;
  EXPECT_EQ(ModuloServidor().RegisterServer(true), S_OK);
  EXPECT_EQ(ChavesDoServidor(), Esperado(true, true));
  // The second run meets keys and a service that already exist; it must still succeed and leave
  // the same text.
  EXPECT_EQ(ModuloServidor().RegisterServer(true), S_OK);
  EXPECT_EQ(ChavesDoServidor(), Esperado(true, true));
  EXPECT_TRUE(mensagens.Mostradas().empty());
}

TEST(RegistroServidor, RegServerDepoisDeServiceTiraServicoELocalService)
{
  TemporaryRegistry registro;
  CriaRaizServicos();
  ASSERT_EQ(ModuloServidor().RegisterServer(true), S_OK);
  EXPECT_EQ(ModuloServidor().RegisterServer(false), S_OK);
  // Only "LocalService" is deleted: "ServiceParameters" stays, as before.
  EXPECT_EQ(ChavesDoServidor(), Esperado(false, true));
}

TEST(RegistroServidor, UnregServerDeixaSoAsChavesMantidas)
{
  TemporaryRegistry registro;
  CriaRaizServicos();
  ASSERT_EQ(ModuloServidor().RegisterServer(true), S_OK);
  HKEY outra = nullptr;  // a neighbour under a kept key stays
  RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{00000000-0000-0000-0000-000000000001}", &outra);
  RegCloseKey(outra);
  EXPECT_EQ(ModuloServidor().UnregisterServer(), S_OK);
  // The shared parent keys stay, while the server's own keys under them and its service entry are
  // gone. ServiceParameters goes too, along with the AppID key that held it.
  EXPECT_EQ(ChavesDoServidor(),
            "AppID\nCLSID\nCLSID\\{00000000-0000-0000-0000-000000000001}\nInterface\nTypeLib\n"
            "SYSTEM\\CurrentControlSet\\Services\n");
}

TEST(RegistroServidor, ClasseEReescritaInteiraAoRegistrar)
{
  TemporaryRegistry registro;
  CriaRaizServicos();
  HKEY sobra = nullptr;
  // A subkey that registration does not write. Esperado has no InprocServer32 line, so the test
  // passes only if registering removes what was under the class before.
  RegCreateKeyA(HKEY_CLASSES_ROOT, "CLSID\\{0A2EAB83-D323-11D2-8089-00A0C9EC1117}\\InprocServer32", &sobra);
  RegCloseKey(sobra);
  EXPECT_EQ(ModuloServidor().RegisterServer(false), S_OK);
  EXPECT_EQ(ChavesDoServidor(), Esperado(false, false));
}
