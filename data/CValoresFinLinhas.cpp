// The flat form of CValoresFin: loading value lines into invoices and
// writing the invoices back as lines, in the invoice and advance forms.

#include "data/CValoresFin.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "data/TiposLinhaValor.h"
#include "framework/CopiaLimitada.h"
#include "framework/CurrencyOperadores.h"

namespace {

// The amounts of the packed records sit at any address, where no reference
// may point: they are read as copies (CY(campo)) and summed by value.
CY Soma(CY a, CY b) { return a + b; }

constexpr char kNaoContabiliza = 'N';
constexpr char kFimDescricao = '\n';
constexpr int kMaximoDescricao = 255;

// Copies a fixed text field, which may lack its terminator, into another,
// cut to fit and always terminated.
template <std::size_t N, std::size_t M>
void CopiaCampo(const char (&origem)[N], char (&destino)[M])
{
  CopiaLimitada(std::string_view(origem, strnlen(origem, N)), destino, M);
}

// Line k (1-based) of the descriptions, each line ended by a line feed; a
// last line without one runs to the end; a line not there is empty.
CString Descricao(const CString& descricoes, WORD k)
{
  int inicio = 0;
  for (WORD linha = 1; linha < k; ++linha) {
    const int fim = descricoes.Find(kFimDescricao, inicio);
    if (fim < 0)
      return CString();
    inicio = fim + 1;
  }
  const int fim = descricoes.Find(kFimDescricao, inicio);
  const CString texto = fim < 0 ? descricoes.Mid(inicio) : descricoes.Mid(inicio, fim - inicio);
  return texto.Left(kMaximoDescricao);
}

// A line of the given type carrying the invoice's date and number.
tagREG_VALORES_RECPAGPS LinhaDaNota(BYTE tipo, const REG_ZR_NOTA_FISCAL& nota)
{
  tagREG_VALORES_RECPAGPS linha{};
  linha.tipo = tipo;
  linha.data = nota.dtNota;
  CopiaCampo(nota.szNumero, linha.numero);
  return linha;
}

tagREG_VALORES_RECPAGPS LinhaRetencao(const REG_ZR_RETENCAO& retencao, const REG_ZR_NOTA_FISCAL& nota, char contabiliza)
{
  tagREG_VALORES_RECPAGPS linha = LinhaDaNota(retencao.nTipo, nota);
  linha.valor = CY(retencao.cyValor);
  linha.base = CY(retencao.cyBase);
  linha.dependentes = CY(retencao.cyDependentes);
  linha.aliquota = CY(retencao.cyAliquota);
  CopiaCampo(retencao.szCodigo, linha.codigoImposto);
  linha.contabilizaNaBaixa = contabiliza;
  return linha;
}

// One line per other-withholding amount above zero, in `ordem`; the post
// flag is the slot's, or `contabilizaFixo` when given.
template <std::size_t N>
void EscreveDemaisRetencoes(const CValoresFin::REG_VALORES_NOTA& registro, const BYTE (&ordem)[N],
                            char contabilizaFixo, std::vector<tagREG_VALORES_RECPAGPS>& linhas)
{
  for (const BYTE tipo : ordem) {
    const int slot = SlotDoTipo(tipo);
    if (registro.regDemais.cyValor[slot].int64 <= 0)
      continue;
    tagREG_VALORES_RECPAGPS linha = LinhaDaNota(tipo, registro.regNota);
    linha.valor = CY(registro.regDemais.cyValor[slot]);
    linha.contabilizaNaBaixa = contabilizaFixo != '\0' ? contabilizaFixo : registro.regDemais.cContabiliza[slot];
    linhas.push_back(linha);
  }
}

}  // namespace

// The work state of one load: the entry being filled and its number.
class CValoresFin::Carga {
public:
  Carga(CValoresFin& destino, bool adiantamentos) : m_destino(destino), m_adiantamentos(adiantamentos) {}

  void Le(const tagREG_VALORES_RECPAGPS& linha)
  {
    if (m_adiantamentos)
      LeAdiantamento(linha);
    else
      LeNota(linha);
  }

  // An entry is stored at the last line, and before a line that opens the
  // next one once an entry is open.
  void FechaAntesDe(const tagREG_VALORES_RECPAGPS* proxima)
  {
    const bool abreOutra =
        proxima && (proxima->tipo == LINHA_NOTA || (m_adiantamentos && proxima->tipo == LINHA_ADIANTAMENTO));
    if (proxima == nullptr || (abreOutra && m_numero > 0))
      Guarda();
  }

private:
  REG_VALORES_NOTA& Totais() { return m_destino.m_regTotais; }

  void LeNota(const tagREG_VALORES_RECPAGPS& linha)
  {
    if (linha.tipo == LINHA_FATURA) {
      m_destino.m_cyFatura = CY(linha.valor);
      CopiaCampo(linha.numero, m_destino.m_szFatura);
    } else if (linha.tipo == LINHA_NOTA) {
      AbreNota(linha.valor);
      REG_ZR_NOTA_FISCAL& nota = m_atual.regNota;
      nota.dtNota = linha.data;
      nota.cyValorLiquido = CY(linha.valorLiquido);
      CopiaCampo(linha.serie, nota.szSerie);
      CopiaCampo(linha.numero, nota.szNumero);
      CopiaLimitada(Descricao(m_destino.m_strDescricoes, m_numero).Texto(), nota.szDescricao,
                    sizeof nota.szDescricao);
      Totais().regNota.cyValorLiquido = Soma(Totais().regNota.cyValorLiquido, linha.valorLiquido);
    } else if (linha.tipo == LINHA_DESCONTO) {
      AdicionaDesconto(linha);
    } else if (EhRetencao(linha.tipo)) {
      AdicionaRetencao(linha);
    } else if (SlotDoTipo(linha.tipo) >= 0) {
      GuardaDemaisRetencoes(linha);
    } else if (EhOutroValor(linha.tipo)) {
      m_atual.regOutros.cyValor[linha.tipo - LINHA_PRIMEIRO_OUTRO_VALOR] = CY(linha.valor);
    }
  }

  void LeAdiantamento(const tagREG_VALORES_RECPAGPS& linha)
  {
    if (linha.tipo == LINHA_ADIANTAMENTO) {
      // Each advance holds its own withholdings: those of the one before
      // were stored with it.
      if (m_numero > 0)
        m_atual.retencoes.clear();
      AbreNota(linha.valor);
    } else if (EhRetencao(linha.tipo)) {
      AdicionaRetencao(linha);
    } else if (TipoEntre(linha.tipo, {5, 6, 17, 18, 19, 24, 25, 26})) {
      GuardaDemaisRetencoes(linha);
    }
  }

  // Starts the next entry with `bruto` as its gross value. An invoice line
  // also empties the lists.
  void AbreNota(CY bruto)
  {
    if (!m_adiantamentos) {
      m_atual.descontos.clear();
      m_atual.retencoes.clear();
    }
    m_atual.regNota = REG_ZR_NOTA_FISCAL{};
    m_atual.regDemais = REG_DEMAIS_RETENCOES{};
    m_atual.regOutros = REG_OUTROS_VALORES{};
    ++m_numero;
    m_atual.regNota.nNota = m_numero;
    m_atual.regNota.cyValorBruto = bruto;
    Totais().regNota.cyValorBruto = Soma(Totais().regNota.cyValorBruto, bruto);
  }

  void AdicionaDesconto(const tagREG_VALORES_RECPAGPS& linha)
  {
    REG_ZR_DESCONTO desconto{};
    desconto.nSequencia = static_cast<LONG>(m_atual.descontos.size() + 1);
    desconto.nDestaque = linha.destaque;
    desconto.nConta = linha.conta;
    desconto.cyValor = CY(linha.valor);
    desconto.cNatureza = linha.natureza;
    desconto.cContabiliza = linha.contabilizaNaBaixa;
    m_atual.descontos.push_back(desconto);
    Totais().descontos.front().cyValor = Soma(Totais().descontos.front().cyValor, linha.valor);
  }

  void AdicionaRetencao(const tagREG_VALORES_RECPAGPS& linha)
  {
    REG_ZR_RETENCAO retencao{};
    retencao.nSequencia = static_cast<LONG>(m_atual.retencoes.size() + 1);
    CopiaCampo(linha.codigoImposto, retencao.szCodigo);
    retencao.cyAliquota = CY(linha.aliquota);
    retencao.cyBase = CY(linha.base);
    retencao.cyValor = CY(linha.valor);
    retencao.cyDependentes = CY(linha.dependentes);
    retencao.cContabiliza = linha.contabilizaNaBaixa;
    retencao.nTipo = linha.tipo;
    m_atual.retencoes.push_back(retencao);
    Totais().retencoes.front().cyValor = Soma(Totais().retencoes.front().cyValor, linha.valor);
  }

  void GuardaDemaisRetencoes(const tagREG_VALORES_RECPAGPS& linha)
  {
    const int slot = SlotDoTipo(linha.tipo);
    m_atual.regDemais.cyValor[slot] = CY(linha.valor);
    m_atual.regDemais.cContabiliza[slot] = linha.contabilizaNaBaixa;
    Totais().regDemais.cyValor[slot] = Soma(Totais().regDemais.cyValor[slot], linha.valor);
  }

  void Guarda()
  {
    m_atual.nNota = m_numero;
    m_destino.m_mapValoresNota[m_numero] = m_atual;
    m_destino.m_nNotas = m_numero;
  }

  CValoresFin& m_destino;
  const bool m_adiantamentos;
  WORD m_numero = 0;
  REG_VALORES_NOTA m_atual;
};

void CValoresFin::Carrega(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas, const CString& descricoes,
                          bool adiantamentos)
{
  Limpa(nLinhas);
  if (linhas)
    std::copy(linhas, linhas + nLinhas, m_pLinhas.get());
  m_strDescricoes = descricoes;
  Carga carga(*this, adiantamentos);
  for (std::size_t i = 0; i < m_nLinhas; ++i) {
    carga.Le(m_pLinhas[i]);
    carga.FechaAntesDe(LinhaCarregada(i + 1));
  }
}

bool CValoresFin::GetFatura(DADOS_FATURA& fatura) const
{
  fatura = DADOS_FATURA{};
  const tagREG_VALORES_RECPAGPS* primeira = LinhaCarregada(0);
  if (primeira == nullptr || primeira->tipo != LINHA_FATURA)
    return false;
  fatura.cyValor = CY(primeira->valor);
  CopiaCampo(primeira->numero, fatura.szNumero);
  return true;
}

void CValoresFin::SetValores(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas, BSTR descricoes)
{
  Carrega(nLinhas, linhas, CString(descricoes), false);
}

void CValoresFin::BuscaAdiantamentos(WORD nLinhas, const tagREG_VALORES_RECPAGPS* linhas)
{
  Carrega(nLinhas, linhas, CString(), true);
}

CValoresFin::ListaValores CValoresFin::MontaValores() const
{
  ListaValores lista;
  if (m_cyFatura.int64 != 0 || m_szFatura[0] != '\0') {
    tagREG_VALORES_RECPAGPS fatura{};
    fatura.tipo = LINHA_FATURA;
    fatura.valor = m_cyFatura;
    CopiaCampo(m_szFatura, fatura.numero);
    fatura.contabilizaNaBaixa = kNaoContabiliza;
    lista.linhas.push_back(fatura);
  }
  for (WORD k = 1; k != 0 && k <= m_nNotas; ++k) {
    const REG_VALORES_NOTA* registro = Nota(k);
    if (registro == nullptr)
      continue;
    const REG_ZR_NOTA_FISCAL& nota = registro->regNota;
    tagREG_VALORES_RECPAGPS linhaNota = LinhaDaNota(LINHA_NOTA, nota);
    linhaNota.valor = CY(nota.cyValorBruto);
    linhaNota.valorLiquido = CY(nota.cyValorLiquido);
    CopiaCampo(nota.szSerie, linhaNota.serie);
    linhaNota.contabilizaNaBaixa = kNaoContabiliza;
    lista.linhas.push_back(linhaNota);
    lista.descricoes += CString(nota.szDescricao, static_cast<int>(strnlen(nota.szDescricao, sizeof nota.szDescricao)));
    lista.descricoes += kFimDescricao;

    for (const REG_ZR_DESCONTO& desconto : registro->descontos) {
      tagREG_VALORES_RECPAGPS linha = LinhaDaNota(LINHA_DESCONTO, nota);
      linha.valor = CY(desconto.cyValor);
      linha.destaque = desconto.nDestaque;
      linha.conta = desconto.nConta;
      linha.natureza = desconto.cNatureza;
      linha.contabilizaNaBaixa = desconto.cContabiliza;
      lista.linhas.push_back(linha);
    }
    for (const REG_ZR_RETENCAO& retencao : registro->retencoes)
      lista.linhas.push_back(LinhaRetencao(retencao, nota, retencao.cContabiliza));
    EscreveDemaisRetencoes(*registro, kOrdemDemaisRetencoes, '\0', lista.linhas);
    for (int i = 0; i < QUANTIDADE_OUTROS_VALORES; ++i) {
      if (registro->regOutros.cyValor[i].int64 <= 0)
        continue;
      tagREG_VALORES_RECPAGPS linha{};
      linha.tipo = static_cast<BYTE>(LINHA_PRIMEIRO_OUTRO_VALOR + i);
      linha.valor = CY(registro->regOutros.cyValor[i]);
      lista.linhas.push_back(linha);
    }
  }
  return lista;
}

CValoresFin::ListaValores CValoresFin::MontaAdiantamentos() const
{
  ListaValores lista;
  for (WORD k = 1; k != 0 && k <= m_nNotas; ++k) {
    const REG_VALORES_NOTA* registro = Nota(k);
    if (registro == nullptr)
      continue;
    tagREG_VALORES_RECPAGPS adiantamento{};
    adiantamento.tipo = LINHA_ADIANTAMENTO;
    adiantamento.valor = CY(registro->regNota.cyValorBruto);
    adiantamento.contabilizaNaBaixa = kNaoContabiliza;
    lista.linhas.push_back(adiantamento);
    for (const REG_ZR_RETENCAO& retencao : registro->retencoes)
      lista.linhas.push_back(LinhaRetencao(retencao, registro->regNota, kNaoContabiliza));
    EscreveDemaisRetencoes(*registro, kOrdemDemaisRetencoesAdiantamento, kNaoContabiliza, lista.linhas);
  }
  return lista;
}

namespace {

// Hands a list's lines out as a count and a new array; answers whether
// there are any.
bool EntregaLinhas(const std::vector<tagREG_VALORES_RECPAGPS>& origem, WORD& nLinhas,
                   std::unique_ptr<tagREG_VALORES_RECPAGPS[]>& linhas)
{
  nLinhas = static_cast<WORD>(origem.size());
  linhas.reset();
  if (nLinhas > 0) {
    linhas = std::make_unique<tagREG_VALORES_RECPAGPS[]>(nLinhas);
    std::copy(origem.begin(), origem.begin() + nLinhas, linhas.get());
  }
  return nLinhas > 0;
}

}  // namespace

bool CValoresFin::GetValores(WORD& nLinhas, std::unique_ptr<tagREG_VALORES_RECPAGPS[]>& linhas,
                             BstrPtr& descricoes) const
{
  const ListaValores lista = MontaValores();
  descricoes.reset(lista.descricoes.AllocSysString());
  return EntregaLinhas(lista.linhas, nLinhas, linhas);
}

bool CValoresFin::GetAdiantamentos(WORD& nLinhas, std::unique_ptr<tagREG_VALORES_RECPAGPS[]>& linhas) const
{
  return EntregaLinhas(MontaAdiantamentos().linhas, nLinhas, linhas);
}
