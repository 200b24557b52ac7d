// Interfaces of the master-data servers of the core data object: each named
// method in its slot, and the class and interface identifiers as the suite
// registers them.
#include <gtest/gtest.h>

#include "com/Guid.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/IQVDocumento.h"
#include "servers/interfaces/IQVHistoricos.h"
#include "servers/interfaces/IQVIntegracao.h"
#include "servers/interfaces/IQVMesContabil.h"
#include "servers/interfaces/IQVModulo.h"
#include "servers/interfaces/IQVPQ_Usuario.h"
#include "servers/interfaces/IQVPortador.h"
#include "servers/interfaces/IQVTipoCobranca.h"
#include "servers/interfaces/IQVVeiculo.h"
#include "servers/interfaces/IQVVencimento.h"
#include "servers/interfaces/IQVZR_Cobranca.h"
#include "servers/tests/SlotsInterface.h"

namespace {

// COM callers reach a method by its position in the interface's table, not by its name. Adding,
// removing or moving a virtual method shifts those after it, and a caller built for the old layout
// would then call a different method with the wrong arguments. Renaming a method listed here
// breaks the build of this test, but a shift still compiles, and the slot number is what reveals
// it.
TEST(InterfacesDados, MetodosEmSeusSlots)
{
  // Slots count from zero and IUnknown takes 0 to 2, so 3 is the first one an interface can use
  // for itself. Gaps in the numbers are positions held by other methods and must be kept:
  // VerificaPermissao at 12 depends on everything declared before it. The order is not uniform
  // either. Portador has BuscaRegistros at 4 and BuscaQuantidade at 5, while TipoCobranca has the
  // quantity at 5 and the records at 6, so a declaration cannot be copied from one interface to
  // another.
  ConfereSlots({
      {"Usuario::Inicializa", SlotDe(&IQVPQ_Usuario::Inicializa), 3},
      {"Usuario::BuscaUsuario", SlotDe(&IQVPQ_Usuario::BuscaUsuario), 4},
      {"Usuario::BuscaFiliaisAtivas", SlotDe(&IQVPQ_Usuario::BuscaFiliaisAtivas), 8},
      {"Usuario::VerificaPermissao", SlotDe(&IQVPQ_Usuario::VerificaPermissao), 12},
      {"Historicos::Inicializa", SlotDe(&IQVHistoricos::Inicializa), 13},
      {"Historicos::Le", SlotDe(&IQVHistoricos::Le), 22},
      {"Documento::Inicializa", SlotDe(&IQVDocumento::Inicializa), 3},
      {"Documento::Le", SlotDe(&IQVDocumento::Le), 5},
      {"Documento::BuscaLista", SlotDe(&IQVDocumento::BuscaLista), 7},
      {"TipoCobranca::Inicializa", SlotDe(&IQVTipoCobranca::Inicializa), 3},
      {"TipoCobranca::BuscaQuantidade", SlotDe(&IQVTipoCobranca::BuscaQuantidade), 5},
      {"TipoCobranca::BuscaRegistros", SlotDe(&IQVTipoCobranca::BuscaRegistros), 6},
      {"TipoCobranca::Le", SlotDe(&IQVTipoCobranca::Le), 8},
      {"Portador::BuscaRegistros", SlotDe(&IQVPortador::BuscaRegistros), 4},
      {"Portador::BuscaQuantidade", SlotDe(&IQVPortador::BuscaQuantidade), 5},
      {"Portador::Inicializa", SlotDe(&IQVPortador::Inicializa), 7},
      {"Portador::Le", SlotDe(&IQVPortador::Le), 8},
      {"Vencimento::Inicializa", SlotDe(&IQVVencimento::Inicializa), 3},
      {"Vencimento::Le", SlotDe(&IQVVencimento::Le), 5},
      {"MesContabil::VerificaMes", SlotDe(&IQVMesContabil::VerificaMes), 15},
      {"MesContabil::Inicializa", SlotDe(&IQVMesContabil::Inicializa), 21},
      {"MesContabil::Prepara", SlotDe(&IQVMesContabil::Prepara), 22},
      {"Integracao::Inicializa", SlotDe(&IQVIntegracao::Inicializa), 3},
      {"Integracao::InicializaIntegracao", SlotDe(&IQVIntegracao::InicializaIntegracao), 12},
      {"Integracao::LeGrade", SlotDe(&IQVIntegracao::LeGrade), 15},
      {"Veiculo::Inicializa", SlotDe(&IQVVeiculo::Inicializa), 3},
      {"Veiculo::Le", SlotDe(&IQVVeiculo::Le), 5},
      {"Modulo::Inicializa", SlotDe(&IQVModulo::Inicializa), 3},
      {"Cobranca::Inicializa", SlotDe(&IQVZR_Cobranca::Inicializa), 9},
      {"Cobranca::BuscaQuantidade", SlotDe(&IQVZR_Cobranca::BuscaQuantidade), 10},
      {"Cobranca::BuscaRegistros", SlotDe(&IQVZR_Cobranca::BuscaRegistros), 11},
      {"Cobranca::LeSigla", SlotDe(&IQVZR_Cobranca::LeSigla), 12},
      {"Cobranca::Le", SlotDe(&IQVZR_Cobranca::Le), 13},
  });
}

// A wrong byte in an identifier makes the creation of that server fail.
TEST(InterfacesDados, IdentificadoresNaFormaDeTexto)
{
  // Class and interface are listed in pairs that are easy to swap: except for Veiculo, the
  // interface's first group is the class's minus one, as in 1BF7C16E and 1BF7C16D, or 1453D860 and
  // 1453D85F. The Veiculo pair has unrelated values, so an interface identifier cannot be derived
  // from its class.
  const struct {
    const char* nome;
    GUID guid;
    // The first three groups are the numeric fields of the GUID and the last two are its eight
    // final bytes in order. On a little-endian machine 1BF7C16E is therefore stored as 6E C1 F7
    // 1B, and a memory dump does not read like this text.
    const char* texto;
  } casos[] = {
      {"CLSID_Historicos", CLSID_Historicos, "{1BF7C16E-BCD6-11D1-B092-0040C708C616}"},
      {"IID_IHistoricos", IID_IHistoricos, "{1BF7C16D-BCD6-11D1-B092-0040C708C616}"},
      {"CLSID_QVPQ_Usuario", CLSID_QVPQ_Usuario, "{93B2A83E-315E-11D4-8391-00A0C9DE80D1}"},
      {"IID_IQVPQ_Usuario", IID_IQVPQ_Usuario, "{93B2A83D-315E-11D4-8391-00A0C9DE80D1}"},
      {"CLSID_QVDocumento", CLSID_QVDocumento, "{4A42CF64-8A56-11D4-B2B3-00A0C9B6FAC6}"},
      {"IID_IQVDocumento", IID_IQVDocumento, "{4A42CF63-8A56-11D4-B2B3-00A0C9B6FAC6}"},
      {"CLSID_QVTipoCobranca", CLSID_QVTipoCobranca, "{2DE9B56D-9A93-11D2-8F10-00A0C9DE5E2B}"},
      {"IID_IQVTipoCobranca", IID_IQVTipoCobranca, "{2DE9B56C-9A93-11D2-8F10-00A0C9DE5E2B}"},
      {"CLSID_QVPortador", CLSID_QVPortador, "{7C95A822-1F4A-11D3-BCD9-00A0C9DE80D1}"},
      {"IID_IQVPortador", IID_IQVPortador, "{7C95A821-1F4A-11D3-BCD9-00A0C9DE80D1}"},
      {"CLSID_QVVencimento", CLSID_QVVencimento, "{1453D860-2A7C-11D4-8425-00A0C9ACA673}"},
      {"IID_IQVVencimento", IID_IQVVencimento, "{1453D85F-2A7C-11D4-8425-00A0C9ACA673}"},
      {"CLSID_QVMesContabil", CLSID_QVMesContabil, "{F022FC7F-B786-11D1-8823-00C02631850B}"},
      {"IID_IQVMesContabil", IID_IQVMesContabil, "{F022FC7E-B786-11D1-8823-00C02631850B}"},
      {"CLSID_QVIntegracao", CLSID_QVIntegracao, "{7D902C9E-B465-11D2-ADC9-00A0C99213AC}"},
      {"IID_IQVIntegracao", IID_IQVIntegracao, "{7D902C9D-B465-11D2-ADC9-00A0C99213AC}"},
      {"CLSID_QVVeiculo", CLSID_QVVeiculo, "{BE04602C-3FA1-451A-AE56-4F4D3B79C1E4}"},
      {"IID_IQVVeiculo", IID_IQVVeiculo, "{4055CC38-CEEA-463D-A9E2-5165375EF373}"},
      {"CLSID_QVModulo", CLSID_QVModulo, "{0186BC0F-E2B9-11D2-A896-00A0C9B6FB28}"},
      {"IID_IQVModulo", IID_IQVModulo, "{0186BC0E-E2B9-11D2-A896-00A0C9B6FB28}"},
      {"CLSID_QVZR_Cobranca", CLSID_QVZR_Cobranca, "{0AAB08D0-D31A-11D2-A271-00A0C9DE80D1}"},
      {"IID_IQVZR_Cobranca", IID_IQVZR_Cobranca, "{0AAB08CF-D31A-11D2-A271-00A0C9DE80D1}"},
  };
  // Non-fatal checks, so one run reports every identifier that differs, each with its name.
  for (const auto& caso : casos)
    EXPECT_EQ(TextoDoGuid(caso.guid), caso.texto) << caso.nome;
}

}  // namespace
