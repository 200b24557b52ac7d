/*
 * Produces a settlement statement for one customer: it loads the settled titles of the period,
 * sorts them by due date and prints identification, one line per title, totals and the branch's
 * closing text. The titles are copied out of the inherited reader first, because printing each
 * title uses that same reader again to find its last settlement. The title lines also build up the
 * two totals, so the total line has to come after them. The builder must be initialised before
 * anything is printed, and the file is generated last.
 */
#include "reportserver/receivables/CDeclaracaoQuitacao.h"

#include <cstring>
#include <vector>

#include "davrelio/CConexaoFilial.h"
#include "davrelio/CConexaoMensagem.h"
#include "framework/CurrencyOperadores.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/ValoresTitulo.h"
#include "reportserver/core/OrdenaVetor.h"
#include "reportserver/receivables/SelecaoComTipo.h"

namespace {

constexpr WORD LARGURA_CAMPO = 128;
constexpr char BYTE_CABECALHO = '\xF3';

// Offsets of the title filter that have no name in its record.
constexpr std::size_t FILTRO_CLIENTE = 28;
constexpr std::size_t FILTRO_QUITADOS = 206;

template <std::size_t N>
CString Texto(const char (&campo)[N])
{
  // A text that fills its whole field has no terminator, so the length is bounded by the field
  // size.
  return CString(campo, static_cast<int>(strnlen(campo, N)));
}

CString Data(WORD data)
{
  char texto[16];
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

// The customer's receivables due in the period and settled.
void PreencheFiltro(const REG_VEDROLPS& pedido, REG_SELECAO_TITULOS& selecao)
{
  BYTE* const bytes = reinterpret_cast<BYTE*>(&selecao.filtro);
  const LONG cliente = pedido.iPonteiroCFRT;
  // Copied byte by byte because the field is reached by offset, where a LONG may not be aligned.
  std::memcpy(bytes + FILTRO_CLIENTE, &cliente, sizeof cliente);
  selecao.filtro.dataInicial = pedido.iDataInicial;
  selecao.filtro.dataFinal = pedido.iDataFinal;
  selecao.filtro.tipoData = 'V';
  bytes[FILTRO_QUITADOS] = 'S';
}

int ComparaVencimentos(void* /*relatorio*/, const void* primeiro, const void* segundo)
{
  // The elements arrive as untyped pointers, so they are copied into local records before a field
  // is read.
  tagREG_RECPAGPS a;
  tagREG_RECPAGPS b;
  std::memcpy(&a, primeiro, sizeof a);
  std::memcpy(&b, segundo, sizeof b);
  // Both dates are widened to int before the subtraction, so an earlier date gives a negative
  // result: 10 against 20 gives -10.
  return static_cast<int>(a.vencimento) - static_cast<int>(b.vencimento);
}

}  // namespace

// Walks the fields chosen in the layout and gives each of 101 to 106 its text by position, so text
// 1 goes to 101 and text 6 to 106. The identification and total lines both go through here.
void CDeclaracaoQuitacao::ImprimeDados(const CString& texto1, const CString& texto2, const CString& texto3,
                                       const CString& texto4, const CString& texto5, const CString& texto6)
{
  CTimerAuto rastreio(&m_timer, "CDeclaracaoQuitacao::ImprimeDados");
  const CString* const textos[] = {&texto1, &texto2, &texto3, &texto4, &texto5, &texto6};
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    const bool proprio = m_wCampoAtual >= 101 && m_wCampoAtual <= 106;
    // The range test comes first because the field number less 101 indexes the array of six texts.
    AdicionaString(proprio ? *textos[m_wCampoAtual - 101] : CString(" "), LARGURA_CAMPO, false, CString());
  }
  m_pMontaRelatorio->FinalizaLinha();
  if (m_bPrimeiraLinha == 1)
    m_bPrimeiraLinha = 0;
}

void CDeclaracaoQuitacao::ImprimeIdentificacao(const QVCFRT& cliente)
{
  const CString vazio;
  CString linha;
  // The lambda refers to the text by reference, so each call prints what was last formatted, in
  // field 101 with the other five left empty.
  const auto imprime = [&] { ImprimeDados(linha, vazio, vazio, vazio, vazio, vazio); };
  linha.Format("%cIDENTIFICAÇÃO DO CLIENTE", BYTE_CABECALHO);
  imprime();
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
  linha.Format("%cRazão Social: %s - %s", BYTE_CABECALHO, static_cast<const char*>(Texto(cliente.chave)),
               static_cast<const char*>(Texto(cliente.nome)));
  imprime();
  linha.Format("%cCPF/CNPJ: %s", BYTE_CABECALHO, static_cast<const char*>(Texto(cliente.documento)));
  imprime();
  linha.Format("%cEndereço: %s, %d - %s - %s", BYTE_CABECALHO, static_cast<const char*>(Texto(cliente.logradouro)),
               static_cast<int>(cliente.numero), static_cast<const char*>(Texto(cliente.complemento)),
               static_cast<const char*>(Texto(cliente.bairro)));
  imprime();
  linha.Format("%c%s - %s - %s", BYTE_CABECALHO, static_cast<const char*>(Texto(cliente.texto1562)),
               static_cast<const char*>(Texto(cliente.texto1948)), static_cast<const char*>(Texto(cliente.cep)));
  imprime();
  m_pMontaRelatorio->AdicionaLinhaEspecial(250);
  linha.Format("%cDETALHAMENTO DE FATURAS QUITADAS", BYTE_CABECALHO);
  imprime();
  m_pMontaRelatorio->AdicionaLinhaEspecial(100);
}

// Finds the title's last settlement, prints the line and then adds to the totals.
void CDeclaracaoQuitacao::ImprimeTitulo(const tagREG_RECPAGPS& titulo)
{
  // The reader must be empty here, because the calls below ask for the title at index 0.
  m_recPagTes.SetTitulo(titulo, -1);
  const WORD baixas = m_recPagTes.GetQuantidadeBaixas(0);
  // With no settlement the count less one would wrap to 65535, so an empty record with a zero date
  // stands in.
  const tagREG_BAIXAPS ultima =
      baixas > 0 ? m_recPagTes.GetBaixa(0, static_cast<WORD>(baixas - 1)) : tagREG_BAIXAPS{};
  // Emptied again so that the next title also lands at index 0.
  m_recPagTes.RemoveTitulos();

  const CY valor = CyDe(titulo.valorTitulo.int64);
  const CY liquido = CalculaValorLiquidoTitulo(titulo);
  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    CString texto;
    switch (m_wCampoAtual) {
      case 101: texto = Texto(titulo.numeroTitulo); break;
      case 102: texto = Data(titulo.emissao); break;
      case 103: texto = Data(titulo.vencimento); break;
      case 104: texto = FormataValor(valor); break;
      case 105: texto = Data(ultima.dataBaixa); break;
      case 106: texto = FormataValor(liquido); break;
      default: continue;
    }
    AdicionaString(texto, LARGURA_CAMPO, false, CString());
  }
  m_pMontaRelatorio->FinalizaLinha();
  m_bPrimeiraLinha = 0;
  m_cyTotalTitulos = m_cyTotalTitulos + valor;
  m_cyTotalLiquido = m_cyTotalLiquido + liquido;
}

void CDeclaracaoQuitacao::ImprimeMensagemFilial(WORD filial)
{
  CConexaoFilial filiais;
  filiais.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  // Starts zeroed, so if the read leaves it unfilled the test below finds no message and nothing
  // is printed.
  REG_FILIAL registro{};
  filiais.Le(filial, &registro);
  filiais.Finaliza();
  if (registro.temMensagemFechamento != 1)
    return;
  CConexaoMensagem mensagens;
  mensagens.Inicializa(m_strEmpresa, m_wUsuario, m_lSessao);
  _REG_MENSAGEMPS mensagem{};
  mensagens.Le(registro.mensagemFechamento, &mensagem);
  mensagens.Finaliza();

  m_pMontaRelatorio->InicializaLinha();
  for (WORD i = 0; i < m_wQtdeCamposEscolhidos; ++i) {
    m_pMontaRelatorio->GetCampoEscolhido(i, &m_wCampoAtual);
    // The fields are filled with empty texts, since the message travels as the line's
    // complementary text and not in a column.
    AdicionaString(CString(), LARGURA_CAMPO, false, CString());
  }
  m_pMontaRelatorio->SetTextoComplementarDaLinha(Texto(mensagem.texto));
  m_pMontaRelatorio->FinalizaLinha();
}

// Selects and sorts the titles before the builder is started, so a period without titles ends with
// no report begun. The customer is read before the first line is printed.
HRESULT CDeclaracaoQuitacao::DeclaracaoQuitacao(REG_VEDROLPS pRegVEDROLps)
{
  CTimerAuto rastreio(&m_timer, "CDeclaracaoQuitacao::DeclaracaoQuitacao");
  m_regVEDROLPS = pRegVEDROLps;
  // The totals are members, so they are cleared here to keep an earlier call on the same object
  // out of this statement.
  m_cyTotalTitulos = CY{};
  m_cyTotalLiquido = CY{};

  // The base's reader, initialised with the session by Inicializa.
  m_recPagTes.RemoveTitulos();
  {
    SelecaoComTipo selecao(u"R");
    PreencheFiltro(m_regVEDROLPS, selecao.reg);
    m_recPagTes.SetTitulos(selecao.reg);
  }
  std::vector<tagREG_RECPAGPS> titulos;
  for (LONG i = 0, quantidade = m_recPagTes.GetQuantidadeTitulos(); i < quantidade; ++i)
    titulos.push_back(m_recPagTes.GetTitulo(i));
  // The copies are complete by now, and ImprimeTitulo needs the reader empty.
  m_recPagTes.RemoveTitulos();
  if (titulos.empty())
    return DECLARACAO_SEM_TITULOS;
  OrdenaVetor(this, titulos.data(), titulos.size(), sizeof(tagREG_RECPAGPS), ComparaVencimentos);

  if (const HRESULT hr = InicializaMontaRelatorio("DDQ"); FAILED(hr))
    return hr;
  // No statement without its customer: a code that names no entry of the
  // register (its positive answer included) ends the report.
  QVCFRT cliente{};
  if (const HRESULT hr = LeCFRT(m_regVEDROLPS.iPonteiroCFRT, &cliente); hr != S_OK)
    return hr;

  ImprimeIdentificacao(cliente);
  for (const tagREG_RECPAGPS& titulo : titulos)
    ImprimeTitulo(titulo);
  m_pMontaRelatorio->AdicionaLinhaEspecial(250);
  // The sums go to fields 104 and 106, the same columns where the title lines show value and net
  // value.
  ImprimeDados("TOTAL", CString(), CString(), FormataValor(m_cyTotalTitulos), CString(),
               FormataValor(m_cyTotalLiquido));
  m_pMontaRelatorio->AdicionaLinhaEspecial(251);
  // After the sort the first title is one with the earliest due date, and its branch decides the
  // closing text. The list cannot be empty here, as that case returned above.
  ImprimeMensagemFilial(titulos.front().filial);

  const HRESULT hr = m_pMontaRelatorio->GeraRelatorio();
  // A positive result of the builder is reported as S_OK; only failures pass through.
  return FAILED(hr) ? hr : S_OK;
}
