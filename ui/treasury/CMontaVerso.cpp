/*
 * Builds the text for the back of a cheque, saying what it paid. GeraVerso returns a saved text
 * when there is one; otherwise it decides whether the cheque belongs to titles or to a treasury
 * entry, collects the settlements and lets MontaVerso pick the form for one settlement, several or
 * an entry. Titles and entries come from two servers created at first use; names, branches and
 * history models come from m_dados. Inicializa must run before a text can be built.
 */
#include "ui/treasury/CMontaVerso.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "com/BstrPtr.h"
#include "data/BlocosServidor.h"
#include "framework/Datas.h"
#include "framework/Formatacao.h"
#include "framework/Historico.h"
#include "framework/ValoresTitulo.h"
#include "servers/interfaces/Clsids.h"
#include "servers/interfaces/QVCFRT.h"
#include "servers/interfaces/RegistrosFilial.h"
#include "servers/interfaces/RegistrosHistorico.h"
#include "servers/store/TextoCampo.h"
#include "ui/treasury/TextosRegistro.h"

namespace {

constexpr char QUEBRA[] = "\r\n";
constexpr char ORIGEM_NAO_IDENTIFICADA[] = "Origem do cheque não identificada...";
constexpr char VERSO_IMPOSSIVEL[] = "Não foi possível montar o verso ...";
constexpr char FALTA_INICIALIZAR[] = "Falta inicializar CMontaVerso";

// Where the settlement keeps the key of the cheque that paid it.
constexpr std::size_t POSICAO_CHEQUE_BAIXA = 26;
// The marker byte and the cheque key of the title filter.
constexpr std::size_t POSICAO_MARCA_CHEQUE_FILTRO = 222;

LONG ChequeDaBaixa(const tagREG_BAIXAPS& baixa)
{
  LONG chave = 0;
  // Offset 26 is not a multiple of 4, so the key is copied out instead of being read through a
  // LONG pointer.
  std::memcpy(&chave, reinterpret_cast<const BYTE*>(&baixa) + POSICAO_CHEQUE_BAIXA, sizeof chave);
  return chave;
}

// Entries made from titles.
bool LancamentoDeTitulos(BYTE origem) { return origem == 2 || origem == 3; }

CString Data(WORD data)
{
  char texto[16] = {};
  DataParaString(data, texto, FALSE);
  return CString(texto);
}

CString Numero(LONG numero)
{
  CString texto;
  texto.Format("%d", static_cast<int>(numero));
  return texto;
}

template <std::size_t N>
CString Campo(const char (&campo)[N])
{
  return CString(std::string(TextoDoCampo(campo)).c_str());
}

// The settlements of a block, their texts freed (the back text reads none).
std::vector<tagREG_BAIXAPS> TomaBaixas(BLOCO_LISTA<tagREG_BAIXAPS>* bloco)
{
  std::vector<tagREG_BAIXAPS> baixas = SoltaItens(bloco);
  for (tagREG_BAIXAPS& baixa : baixas) baixa.texto.Libera();
  return baixas;
}

// The amounts of a settlement printed after the title value when above 0.
struct ParcelaVerso {
  const char* rotulo;
  std::size_t posicao;
};
// The order here is the order of printing. VersoUmaBaixa copies the size of a CY from each offset,
// so a field added to the table must be a CY.
constexpr ParcelaVerso PARCELAS[] = {
    {" - Juros: ", offsetof(tagREG_BAIXAPS, juros)},
    {", Multa: ", offsetof(tagREG_BAIXAPS, multa)},
    {", Desconto: ", offsetof(tagREG_BAIXAPS, desconto)},
    {", Retenções: ", offsetof(tagREG_BAIXAPS, retencoes)},
    {", Adiantamento: ", offsetof(tagREG_BAIXAPS, adiantamento)},
    {", Abatimento: ", offsetof(tagREG_BAIXAPS, abatimentos)},
    {", Devoluções: ", offsetof(tagREG_BAIXAPS, devolucoes)},
    {", Variação Monetária: ", offsetof(tagREG_BAIXAPS, variacaoMonetaria)},
    {", Variação Cambial: ", offsetof(tagREG_BAIXAPS, variacaoCambial)},
    {", Despesa Cobrança: ", offsetof(tagREG_BAIXAPS, despesaCobranca)},
};

}  // namespace

// A null company becomes an empty text and a long one is cut to 50 characters. An empty one isn't
// refused here; Inicializado rejects it when a text is to be built.
bool CMontaVerso::Inicializa(const char* empresa, WORD usuario, LONG sessao)
{
  m_empresa = CString(std::string(empresa != nullptr ? empresa : "").substr(0, 50).c_str());
  m_usuario = usuario;
  m_sessao = sessao;
  m_dados.Inicializa(m_empresa, usuario, sessao);
  return m_dados.SetMostraErro(FALSE) != FALSE;
}

bool CMontaVerso::Inicializado() const { return !m_empresa.IsEmpty() && m_usuario != 0 && m_sessao != 0; }

// Created at the first call and kept. A server that refuses its Inicializa is released again, so
// the caller gets null and the next call makes a new attempt.
IQVZR_RecPag* CMontaVerso::PonteiroRecPag()
{
  if (m_recPag.GetInterfacePtr() == nullptr &&
      SUCCEEDED(m_recPag.CreateInstance(CLSID_QVZR_RecPag, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO))) {
    const BstrPtr empresa(m_empresa.AllocSysString());
    if (FAILED(m_recPag->Inicializa(empresa.get(), m_usuario, m_sessao))) m_recPag.Release();
  }
  return m_recPag.GetInterfacePtr();
}

IQVZR_Tesouraria* CMontaVerso::PonteiroTesouraria()
{
  if (m_tesouraria.GetInterfacePtr() == nullptr &&
      SUCCEEDED(m_tesouraria.CreateInstance(CLSID_QVZR_Tesouraria, nullptr, CONTEXTO_SERVIDOR, FLAGS_CRIACAO))) {
    const BstrPtr empresa(m_empresa.AllocSysString());
    if (FAILED(m_tesouraria->Inicializa(empresa.get(), m_usuario, m_sessao))) m_tesouraria.Release();
  }
  return m_tesouraria.GetInterfacePtr();
}

// Dropping the first line turns "A\nB" into "B" and a lone "A" into nothing, which leads to a new
// text. A saved text is returned before the checks, so it needs neither Inicializa nor a cheque
// origin. ErroVerso, thrown when one of these is missing, leaves m_texto as it was.
CString CMontaVerso::GeraVerso(const tagREG_CHEQUEPS& cheque, BSTR textoGuardado, BYTE manterPrimeiraLinha,
                               BYTE origem, int /*reservado*/)
{
  CString guardado = TextoDaAutomacao(textoGuardado);
  if (!manterPrimeiraLinha) {
    const int fimPrimeira = guardado.Find('\n');
    guardado = fimPrimeira < 0 ? CString() : guardado.Mid(fimPrimeira + 1);
  }
  if (!guardado.IsEmpty()) return m_texto = guardado;

  if (cheque.origem == 0) throw ErroVerso{};
  if (!Inicializado()) throw ErroVerso{FALTA_INICIALIZAR};

  const WORD mesAno = DataParaMesAno(cheque.dataLancamento);
  const bool pagouBaixas = cheque.marcaOrigem == 'S';
  // An origem of 2 or 3 means titles, another non-zero value an entry. With 0 the cheque decides:
  // the mark 'S' means titles, otherwise the entry is read and its transacao is tested by the same
  // rule.
  Fonte fonte = LancamentoDeTitulos(origem) ? Fonte::Titulos : Fonte::Lancamento;
  if (origem == 0) {
    if (pagouBaixas) {
      fonte = Fonte::Titulos;
    } else {
      tagREG_TESOURARIAPS lancamento{};
      if (!LeLancamento(cheque, lancamento, nullptr)) return m_texto = ORIGEM_NAO_IDENTIFICADA;
      fonte = LancamentoDeTitulos(lancamento.transacao) ? Fonte::Titulos : Fonte::Lancamento;
    }
  }

  std::vector<tagREG_BAIXAPS> baixas;
  if (fonte == Fonte::Titulos && pagouBaixas) {
    baixas = BuscaBaixasCheque(cheque.chave);
  } else if (fonte == Fonte::Titulos) {
    IQVZR_RecPag* const recPag = PonteiroRecPag();
    BLOCO_LISTA<tagREG_BAIXAPS>* bloco = nullptr;
    const HRESULT hr = recPag == nullptr ? E_FAIL : recPag->BuscaBaixasLancamento(mesAno, cheque.origem, &bloco);
    // Taken before hr is tested, so that the texts of a returned block are freed after a failure
    // too.
    baixas = TomaBaixas(bloco);
    if (FAILED(hr)) return m_texto = VERSO_IMPOSSIVEL;
  } else {
    tagREG_TESOURARIAPS lancamento{};
    // Read just to learn whether the entry exists; VersoLancamento reads it again together with
    // its complement.
    if (!LeLancamento(cheque, lancamento, nullptr)) return m_texto = VERSO_IMPOSSIVEL;
  }
  return m_texto = MontaVerso(cheque, fonte, baixas);
}

// A failure gives an empty list, so GeraVerso ends with an empty text and not with a message. The
// filter must be set before the count, and the count sizes the array that BuscaPonteiros fills.
std::vector<tagREG_BAIXAPS> CMontaVerso::BuscaBaixasCheque(LONG chaveCheque)
{
  IQVZR_RecPag* const recPag = PonteiroRecPag();
  if (recPag == nullptr) return {};
  REG_FILTRO_RECPAGPS filtro{};
  reinterpret_cast<BYTE*>(&filtro)[POSICAO_MARCA_CHEQUE_FILTRO] = 'S';
  filtro.chaveCheque = chaveCheque;
  LONG quantidade = 0;
  const BstrPtr branco(SysAllocString(u" "));
  if (FAILED(recPag->SetFiltro(filtro)) ||
      FAILED(recPag->BuscaQuantidade(branco.get(), 0, 0, 0, 0, branco.get(), &quantidade)) || quantidade <= 0)
    return {};
  std::vector<REG_PONTEIRO_PS> titulos(static_cast<std::size_t>(quantidade));
  if (FAILED(recPag->BuscaPonteiros(quantidade, titulos.data()))) return {};
  BLOCO_LISTA<tagREG_BAIXAPS>* bloco = nullptr;
  const HRESULT hr = recPag->BuscaBaixasTitulos(quantidade, titulos.data(), &bloco);
  std::vector<tagREG_BAIXAPS> baixas = TomaBaixas(bloco);
  if (FAILED(hr)) return {};
  // The search returns the settlements of whole titles, which other cheques may have paid in part.
  // For a title paid by cheques 10 and 11, the search for 10 drops the settlement of 11.
  std::erase_if(baixas, [chaveCheque](const tagREG_BAIXAPS& baixa) { return ChequeDaBaixa(baixa) != chaveCheque; });
  return baixas;
}

// The span isn't const because VersoVariasBaixas sorts the caller's list in place.
CString CMontaVerso::MontaVerso(const tagREG_CHEQUEPS& cheque, Fonte fonte, std::span<tagREG_BAIXAPS> baixas)
{
  if (!Inicializado()) throw ErroVerso{FALTA_INICIALIZAR};
  if (fonte == Fonte::Lancamento) return VersoLancamento(cheque);
  if (baixas.empty()) return CString();
  if (baixas.size() == 1) return VersoUmaBaixa(cheque, baixas.front());
  return VersoVariasBaixas(baixas);
}

// If the title can't be read the text is still built, with the number, dates and type of an empty
// title; the title value and the amounts come from the settlement.
CString CMontaVerso::VersoUmaBaixa(const tagREG_CHEQUEPS& cheque, const tagREG_BAIXAPS& baixa)
{
  const TituloLido lido = LeTitulo(baixa);
  CString texto = NomeCFRT(baixa.clienteFornecedor) + QUEBRA;
  texto += "Filial: " + Numero(baixa.filial) + " - Emissão do Título: " + Data(lido.titulo.emissao) +
           " - Vencimento: " + Data(lido.titulo.vencimento) + QUEBRA;
  texto += "Docto: " + Campo(lido.titulo.numeroTitulo) + " - Valor do Título: " + FormataValor(baixa.valorPrincipal);
  for (const ParcelaVerso& parcela : PARCELAS) {
    CY valor{};
    std::memcpy(&valor, reinterpret_cast<const BYTE*>(&baixa) + parcela.posicao, sizeof valor);
    if (valor.int64 > 0) texto += parcela.rotulo + FormataValor(valor);
  }
  texto += " - Total Pago: " + FormataValor(CalculaValorLiquidoBaixa(baixa, lido.titulo.tipo)) + QUEBRA;
  texto += "Histórico: " + lido.historico + QUEBRA;
  texto += "No. Cheque: " + Numero(cheque.numero) + " - Valor: " + FormataValor(cheque.valor) +
           " - Emissão: " + Data(cheque.emissao) + " - Local: " + LocalFilial(baixa.filial) + QUEBRA;
  return texto;
}

CString CMontaVerso::VersoVariasBaixas(std::span<tagREG_BAIXAPS> baixas)
{
  // Largest title value first; equal values keep the order in which they came.
  std::stable_sort(baixas.begin(), baixas.end(), [](const tagREG_BAIXAPS& a, const tagREG_BAIXAPS& b) {
    return a.valorPrincipal.int64 > b.valorPrincipal.int64;
  });
  const LONG primeiro = baixas.front().clienteFornecedor;
  // One code above 0 shared by the whole list puts the name once at the top; a mix of codes, or a
  // first code of 0, puts a name on each line.
  const bool umSo = primeiro > 0 && std::all_of(baixas.begin(), baixas.end(), [primeiro](const tagREG_BAIXAPS& b) {
                      return b.clienteFornecedor == primeiro;
                    });
  CString texto = umSo ? NomeCFRT(primeiro) + QUEBRA : CString();
  for (const tagREG_BAIXAPS& baixa : baixas) {
    const TituloLido lido = LeTitulo(baixa);
    const CString valores = " - Vlr. " + FormataValor(baixa.valorPrincipal) + " - Vlr. Pago: " +
                            FormataValor(CalculaValorLiquidoBaixa(baixa, lido.titulo.tipo));
    // Under a common name an unread title replaces the line with the failure text; in a mixed list
    // just the document number drops out and the values stay.
    if (umSo)
      texto += lido.lido ? "Docto: " + Campo(lido.titulo.numeroTitulo) + valores + lido.historico
                         : CString("Falha ao acessar o título");
    else
      texto += NomeCFRT(baixa.clienteFornecedor) +
               (lido.lido ? " Docto: " + Campo(lido.titulo.numeroTitulo) : CString()) + valores;
    texto += QUEBRA;
  }
  return texto;
}

// When the entry can't be read it is left zeroed: name and branch are looked up with 0, the cheque
// line is still written and the history line is left out.
CString CMontaVerso::VersoLancamento(const tagREG_CHEQUEPS& cheque)
{
  tagREG_TESOURARIAPS lancamento{};
  CString complemento;
  const bool lido = LeLancamento(cheque, lancamento, &complemento);
  CString texto = NomeCFRT(lancamento.clienteFornecedor) + QUEBRA;
  texto += "No Cheque: " + Numero(cheque.numero) + " - Valor: " + FormataValor(cheque.valor) +
           " - Emissão: " + Data(cheque.emissao) + " - Local: " + LocalFilial(lancamento.filial) + QUEBRA;
  if (lido) texto += "Histórico: " + HistoricoExpandido(lancamento.historico, complemento) + QUEBRA;
  return texto;
}

// Anything but S_OK, S_FALSE included, clears the entry, so the caller doesn't see half-filled
// data. complemento may be null when the text isn't wanted.
bool CMontaVerso::LeLancamento(const tagREG_CHEQUEPS& cheque, tagREG_TESOURARIAPS& lancamento, CString* complemento)
{
  lancamento = tagREG_TESOURARIAPS{};
  IQVZR_Tesouraria* const tesouraria = PonteiroTesouraria();
  BSTR lido = nullptr;
  const HRESULT hr = tesouraria == nullptr ? E_FAIL
                                           : tesouraria->BuscaLancamento(cheque.origem, DataParaMesAno(cheque.dataLancamento),
                                                                         &lancamento, &lido);
  // Takes over the text before the result is tested, so both ways out release it; lido can still
  // be read until the function returns.
  const BstrPtr posse(lido);
  if (hr != S_OK) {
    lancamento = tagREG_TESOURARIAPS{};
    return false;
  }
  if (complemento != nullptr) *complemento = TextoDaAutomacao(lido);
  return true;
}

// Failure shows as a false `lido` and an empty title, also when there is no server.
CMontaVerso::TituloLido CMontaVerso::LeTitulo(const tagREG_BAIXAPS& baixa)
{
  TituloLido lido;
  IQVZR_RecPag* const recPag = PonteiroRecPag();
  if (recPag == nullptr) return lido;
  BSTR complemento = nullptr;
  const HRESULT hr = recPag->BuscaTitulo(baixa.numeroTitulo, baixa.mesAno, &lido.titulo, &complemento);
  const BstrPtr posse(complemento);
  if (hr != S_OK) {
    lido.titulo = tagREG_RECPAGPS{};
    return lido;
  }
  lido.lido = true;
  lido.historico = HistoricoExpandido(lido.titulo.historico, TextoDaAutomacao(complemento));
  return lido;
}

// A history model that can't be read counts as empty, and the complement is still passed on.
// Carriage returns are removed from the result; line feeds stay.
CString CMontaVerso::HistoricoExpandido(WORD historico, const CString& complemento)
{
  REG_HISTORICO registro{};
  if (m_dados.LeHistorico(historico, &registro) != S_OK) registro = REG_HISTORICO{};
  const std::string modelo(TextoDoCampo(registro.modelo));
  CString texto = MontaHistorico(modelo.c_str(), complemento, nullptr, nullptr, nullptr, nullptr);
  texto.Remove('\r');
  return texto;
}

// A code that can't be read gives an empty name, so the text goes on without it; LocalFilial
// treats branches the same way.
CString CMontaVerso::NomeCFRT(LONG codigo)
{
  QVCFRT pessoa{};
  if (m_dados.LeCFRT(static_cast<DWORD>(codigo), &pessoa) != S_OK) return CString();
  return Campo(pessoa.nome);
}

CString CMontaVerso::LocalFilial(WORD filial)
{
  REG_FILIAL registro{};
  if (m_dados.LeFilial(filial, &registro) != S_OK) return CString();
  return Campo(registro.nomeAbreviado);
}
