/*
 * Sets up the store, message file and host dialog on which the advance edit is tested. The
 * constructor files the messages, the user, a standard history and four advance entries;
 * PreparaEdicao then opens the host, attaches the edit to one of its controls and hands it
 * supplier, settlement and amounts. PressionaF4 and SaiDoCampo act on that window, so they need
 * PreparaEdicao first. Entries, settlement and tied title share one month, February 2026, which is
 * what makes them match.
 */
#include "AmbienteAdiantamentos.h"

#include <cstring>

#include "framework/CChaveRegistro.h"
#include "framework/CodigoMensal.h"
#include "mfc/ControlesPadrao.h"
#include "servers/fixtures/Fixture.h"
#include "servers/fixtures/FixtureMestres.h"
#include "servers/interfaces/CalendarioCompacto.h"
#include "servers/recpag/PosicaoFinanceira.h"
#include "grid/CGXGridWnd.h"

namespace adiantamentos {

namespace {

constexpr WORD HISTORICO_ADIANTAMENTO = 5;

const TabelaRecursos& RecursosHospede()
{
  constexpr DWORD EDIT = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  // A function-local static is built once and outlives each fixture, so the reference handed out
  // stays valid.
  static const TabelaRecursos tabela{
      "Hospede.dll",
      {{IDD_HOSPEDE, "Baixa", 0, 0, 220, 40, WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 0, "MS Shell Dlg", 8,
        {
            {0xFFFF, "Static", "Adiantamento:", 7, 8, 50, 8, WS_VISIBLE},
            {ID_ADIANTAMENTO, "Edit", "", 60, 6, 60, 12, EDIT},
            {ID_OUTRO, "Edit", "", 60, 22, 60, 12, EDIT},
        }}},
      {},
      {},
      {}};
  return tabela;
}

template <std::size_t N>
void Texto(char (&campo)[N], const char* texto)
{
  // Zeroing the whole field first and copying at most N - 1 characters keeps a terminator and cuts
  // longer text.
  std::memset(campo, 0, N);
  std::strncpy(campo, texto, N - 1);
}

WORD DiaDoMes(WORD dia) { return DataCompacta(dia, 2, 2026); }

tagREG_TESOURARIAPS Adiantamento(LONG numero, LONG fornecedor, WORD filial, LONGLONG reais, LONG titulo, WORD dia)
{
  tagREG_TESOURARIAPS lancamento =
      NovoLancamento(numero, DiaDoMes(dia), TRANSACAO_ADIANTAMENTO_TESOURARIA, Reais(reais).int64);
  lancamento.clienteFornecedor = fornecedor;
  lancamento.filial = filial;
  // Zero leaves the advance free, as with 11 and 14; a month code ties it to that title.
  lancamento.codigoMensalTitulo = titulo;
  return lancamento;
}

}  // namespace

// CY counts ten-thousandths: 800 becomes 8.000.000 units, which is 800,00.
CY Reais(LONGLONG reais) { return CyDe(reais * 10000); }

WORD MesAnoDosAdiantamentos() { return MesAnoDaData(DiaDoMes(1)); }

CPoint PontoDaLinha(ROWCOL linha)
{
  // Row 1 starts right under the header and row 3 two row heights lower; the 6 pixels move the
  // point off the cell's border, past the row header.
  return CPoint(CGXGridWnd::LARGURA_CABECALHO_LINHA + 6,
                CGXGridWnd::ALTURA_CABECALHO + static_cast<LONG>(linha - 1) * CGXGridWnd::ALTURA_LINHA + 6);
}

AmbienteAdiantamentos::AmbienteAdiantamentos()
    : AmbienteDialogo(OpcoesAmbiente().PastaRetratos(PASTA_GOLDEN)), m_recursosHospede(RecursosHospede())
{
  pasta_.CriaArquivo("c/Mensagens/QVZRMens.txt", std::string("00002199") + TEXTO_2199 + "\r\n");
  CChaveRegistro::GravaStringEm(HKEY_LOCAL_MACHINE, "SOFTWARE\\Travessol", "Mensagens", "C:\\Mensagens\\");
  {
    auto mestres = armazem_.NovaFixture<FixtureMestres>();
    // Branch 3 is left out on purpose of this list: advance 13 lies there, outside the user's
    // branches.
    const WORD filiais[] = {1, 2};
    mestres.Usuario(USUARIO, NovoUsuario("Marta", "marta@empresa.com.br"), NovasFiliaisAtivas(filiais));
    mestres.Historico(HISTORICO_ADIANTAMENTO, NovoHistorico("Adto. frete *N", "ADTO"));
  }
  // Number 90 in the advances' month is the same title BaixaNova settles, so advances 12 and 13
  // belong to the settlement being entered.
  const LONG titulo = static_cast<LONG>(MontaCodigoMensal(MesAnoDosAdiantamentos(), 90));
  auto fixture = armazem_.NovaFixture<Fixture>();
  const tagREG_TESOURARIAPS livre = Adiantamento(11, FORNECEDOR, 1, 800, 0, 3);
  fixture.Lancamento(livre, "Adiantamento de frete");
  tagREG_ADIANTAMENTO_TESPS usado{};
  // A use of 200,00 against the 800,00 of advance 11 gives an advance whose open balance, 600,00,
  // differs from its value.
  usado.valor.int64 = Reais(200).int64;
  usado.numero = 41;
  usado.mesAno = MesAnoDosAdiantamentos();
  fixture.BaixaAdiantamento(livre, usado);
  tagREG_TESOURARIAPS vinculado = Adiantamento(12, FORNECEDOR, 2, 700, titulo, 10);
  vinculado.historico = HISTORICO_ADIANTAMENTO;
  fixture.Lancamento(vinculado, "NF 77");
  fixture.Lancamento(Adiantamento(13, FORNECEDOR, 3, 300, titulo, 12), "Filial 3");
  fixture.Lancamento(Adiantamento(14, OUTRO_FORNECEDOR, 1, 900, 0, 14), "Outro");
}

AmbienteAdiantamentos::~AmbienteAdiantamentos()
{
  // The edit is attached to a control of the host, so it is detached while that control still
  // exists; destroying the host takes its children with it. The null checks cover tests that never
  // called PreparaEdicao.
  if (edicao_.m_hWnd != nullptr) edicao_.UnsubclassWindow();
  if (m_hospede.m_hWnd != nullptr) m_hospede.DestroyWindow();
}

QVCFRT AmbienteAdiantamentos::Fornecedor(LONG codigo)
{
  QVCFRT fornecedor{};
  fornecedor.tipo = 'F';
  fornecedor.numeroConta = codigo;
  Texto(fornecedor.codigoTexto, codigo == FORNECEDOR ? "2.01.500" : "2.01.510");
  Texto(fornecedor.nome, codigo == FORNECEDOR ? "Transportes Aurora Ltda" : "Comércio Lindóia S/A");
  Texto(fornecedor.documento, "12.345.678/0001-95");
  return fornecedor;
}

tagREG_BAIXAPS AmbienteAdiantamentos::BaixaNova()
{
  tagREG_BAIXAPS baixa{};
  baixa.mesAno = MesAnoDosAdiantamentos();
  baixa.numeroTitulo = 90;
  return baixa;
}

void AmbienteAdiantamentos::PreparaEdicao(LONG fornecedor)
{
  // ASSERT_TRUE leaves only this method, not the test that called it. The control must exist
  // before it can be subclassed, hence the host is created first.
  ASSERT_TRUE(m_hospede.Create(IDD_HOSPEDE));
  m_hospede.ShowWindow(SW_SHOW);
  ASSERT_TRUE(edicao_.SubclassDlgItem(ID_ADIANTAMENTO, &m_hospede));
  edicao_.Inicializa("EMPRESA", USUARIO, 99, nullptr, nullptr);
  edicao_.SetCFRT(Fornecedor(fornecedor));
  edicao_.SetBaixa(BaixaNova());
  edicao_.SetDados(Reais(1000), CY{}, Reais(1000));
}

void AmbienteAdiantamentos::PressionaF4()
{
  edicao_.SetFocus();
  edicao_.SendMessage(WM_KEYDOWN, VK_F4, 1);
  // Bits 30 and 31 mark a key that was down and is now released, with a repeat count of 1.
  // SendMessage returns only after the edit has handled each message.
  edicao_.SendMessage(WM_KEYUP, VK_F4, static_cast<LPARAM>(0xC0000001u));
}

}  // namespace adiantamentos

namespace adiantamentos {

void AmbienteAdiantamentos::SaiDoCampo() { m_hospede.GetDlgItem(ID_OUTRO)->SetFocus(); }

}  // namespace adiantamentos
