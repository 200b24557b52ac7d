/*
 * Keeps the invoices of a title in a map by number, beside the lines and totals of the last load.
 * Limpa resets both sides, and the setters then change the map alone, so GetValor can differ from
 * the sums of GetValorBruto and GetValorLiquido after an edit. Access to one invoice goes through
 * Nota, whose null result turns a setter into a no-op and a getter into an empty answer. An
 * invoice therefore has to be stored with AlteraNota before its parts can be set.
 */
#include "data/CValoresFin.h"

#include <algorithm>
#include <limits>

#include "data/TiposLinhaValor.h"
#include "framework/CurrencyOperadores.h"

namespace {

// A new copy of `quantidade` records; null when there are none.
template <class T>
std::unique_ptr<T[]> NovaCopia(const T* origem, std::size_t quantidade)
{
  if (origem == nullptr || quantidade == 0)
    return nullptr;
  auto copia = std::make_unique<T[]>(quantidade);
  std::copy(origem, origem + quantidade, copia.get());
  return copia;
}

// The new vector is complete before the caller assigns it, so `origem` may even point into the
// list being replaced.
template <class T>
std::vector<T> VetorDe(const T* origem, WORD quantidade)
{
  if (origem == nullptr)
    return {};
  return std::vector<T>(origem, origem + quantidade);
}

// Hands a list out as a count and a new array; answers whether it has any.
template <class T>
bool EntregaLista(const std::vector<T>& lista, WORD& quantidade, std::unique_ptr<T[]>& destino)
{
  quantidade = static_cast<WORD>(lista.size());
  // The destination is replaced for an empty list too, so an array from an earlier call does not
  // outlive a miss.
  destino = NovaCopia(lista.data(), lista.size());
  return quantidade > 0;
}

}  // namespace

CValoresFin::CValoresFin() = default;

CValoresFin::CValoresFin(const CValoresFin& outro) { CopiaDe(outro); }

CValoresFin& CValoresFin::operator=(const CValoresFin& outro)
{
  // A self-assignment would otherwise go through the flat form as well and renumber the invoices,
  // for example 1 and 3 into 1 and 2.
  if (this != &outro)
    CopiaDe(outro);
  return *this;
}

CValoresFin::~CValoresFin() = default;

void CValoresFin::CopiaDe(const CValoresFin& outro)
{
  // The list is built in full as a local before Carrega replaces what this object holds.
  const ListaValores lista = outro.MontaValores();
  Carrega(static_cast<WORD>(lista.linhas.size()), lista.linhas.data(), lista.descricoes, false);
}

void CValoresFin::Limpa(WORD nLinhas)
{
  m_pLinhas.reset();
  m_mapValoresNota.clear();
  m_regTotais = REG_VALORES_NOTA{};
  m_nLinhas = nLinhas;
  // Numbering of new invoices starts again at 1 from here.
  m_nNotas = 0;
  m_strDescricoes.Empty();
  m_cyFatura = CY{};
  std::fill(std::begin(m_szFatura), std::end(m_szFatura), '\0');
  // The single-entry lists go together with a line count above 0: GetValor leaves early when the
  // count is 0 and otherwise calls front(), which is undefined on an empty vector.
  if (nLinhas > 0) {
    m_pLinhas = std::make_unique<tagREG_VALORES_RECPAGPS[]>(nLinhas);
    m_regTotais.descontos.resize(1);
    m_regTotais.retencoes.resize(1);
  }
}

const CValoresFin::REG_VALORES_NOTA* CValoresFin::Nota(WORD nota) const
{
  // Uses find because operator[] would insert an empty invoice for an unknown number. The pointer
  // stays valid while that invoice remains in the map; changes to others do not move it.
  const auto achado = m_mapValoresNota.find(nota);
  return achado == m_mapValoresNota.end() ? nullptr : &achado->second;
}

CValoresFin::REG_VALORES_NOTA* CValoresFin::Nota(WORD nota)
{
  const auto achado = m_mapValoresNota.find(nota);
  return achado == m_mapValoresNota.end() ? nullptr : &achado->second;
}

const tagREG_VALORES_RECPAGPS* CValoresFin::LinhaCarregada(std::size_t posicao) const
{
  return posicao < m_nLinhas ? &m_pLinhas[posicao] : nullptr;
}

void CValoresFin::SetFatura(const DADOS_FATURA& fatura)
{
  m_cyFatura = fatura.cyValor;
  std::copy(std::begin(fatura.szNumero), std::end(fatura.szNumero), std::begin(m_szFatura));
  // A source number that fills all 14 characters has no terminator, so the last one is given up
  // for it.
  m_szFatura[sizeof m_szFatura - 1] = '\0';
}

CY CValoresFin::GetValor(signed char tipo) const
{
  // Without loaded lines each kind gives zero, including kind 1 after a SetFatura.
  if (m_nLinhas == 0)
    return CY{};
  switch (tipo) {
  case 1:
    return m_cyFatura;
  case 2:
    return CY(m_regTotais.regNota.cyValorBruto);
  case 3:
    return CY(m_regTotais.descontos.front().cyValor);
  case 14:
    return CY(m_regTotais.regNota.cyValorLiquido);
  default: {
    // Zero and negative types are stopped before the cast, which would turn -1 into 255. A
    // negative slot marks a type that has none.
    const int slot = tipo > 0 ? SlotDoTipo(static_cast<BYTE>(tipo)) : -1;
    return slot < 0 ? CY{} : CY(m_regTotais.regDemais.cyValor[slot]);
  }
  }
}

// Follows edits at once: after RemoveNota the invoice is gone from this sum, while GetValor(2)
// still gives the loaded total.
CY CValoresFin::GetValorBruto() const
{
  CY soma{};
  for (const auto& [numero, registro] : m_mapValoresNota)
    soma += CY(registro.regNota.cyValorBruto);
  return soma;
}

CY CValoresFin::GetValorLiquido() const
{
  CY soma{};
  for (const auto& [numero, registro] : m_mapValoresNota)
    soma += CY(registro.regNota.cyValorLiquido);
  return soma;
}

WORD CValoresFin::GetQuantidadeNotas() const { return static_cast<WORD>(m_mapValoresNota.size()); }

bool CValoresFin::GetNota(WORD nota, REG_ZR_NOTA_FISCAL& regNota) const
{
  regNota = REG_ZR_NOTA_FISCAL{};
  const REG_VALORES_NOTA* registro = Nota(nota);
  if (registro)
    regNota = registro->regNota;
  return registro != nullptr;
}

// Removed numbers leave no blank record, so a position in the array is not an invoice number: with
// 1 and 3 held, the array has two records and the second is invoice 3.
bool CValoresFin::GetNotas(WORD& quantidade, std::unique_ptr<REG_ZR_NOTA_FISCAL[]>& notas) const
{
  std::vector<REG_ZR_NOTA_FISCAL> lista;
  for (const auto& [numero, registro] : m_mapValoresNota) {
    if (numero >= 1 && numero <= m_nNotas)
      lista.push_back(registro.regNota);
  }
  return EntregaLista(lista, quantidade, notas);
}

bool CValoresFin::GetValoresNota(WORD nota, REG_DEMAIS_RETENCOES& demais) const
{
  demais = REG_DEMAIS_RETENCOES{};
  const REG_VALORES_NOTA* registro = Nota(nota);
  if (registro)
    demais = registro->regDemais;
  return registro != nullptr;
}

bool CValoresFin::GetOutrosValores(WORD nota, REG_OUTROS_VALORES& outros) const
{
  outros = REG_OUTROS_VALORES{};
  const REG_VALORES_NOTA* registro = Nota(nota);
  if (registro)
    outros = registro->regOutros;
  return registro != nullptr;
}

// False means there are no entries, whether or not the invoice is held; GetNota tells the two
// cases apart.
bool CValoresFin::GetDescontos(WORD nota, WORD& quantidade, std::unique_ptr<REG_ZR_DESCONTO[]>& descontos) const
{
  const REG_VALORES_NOTA* registro = Nota(nota);
  return EntregaLista(registro ? registro->descontos : std::vector<REG_ZR_DESCONTO>{}, quantidade, descontos);
}

bool CValoresFin::GetRetencoes(WORD nota, WORD& quantidade, std::unique_ptr<REG_ZR_RETENCAO[]>& retencoes) const
{
  const REG_VALORES_NOTA* registro = Nota(nota);
  return EntregaLista(registro ? registro->retencoes : std::vector<REG_ZR_RETENCAO>{}, quantidade, retencoes);
}

WORD CValoresFin::GetQuantidadeDescontos(WORD nota) const
{
  const REG_VALORES_NOTA* registro = Nota(nota);
  return registro ? static_cast<WORD>(registro->descontos.size()) : 0;
}

WORD CValoresFin::GetQuantidadeRetencoes(WORD nota) const
{
  const REG_VALORES_NOTA* registro = Nota(nota);
  return registro ? static_cast<WORD>(registro->retencoes.size()) : 0;
}

bool CValoresFin::GetEncargos(WORD nota, REG_DEMAIS_RETENCOES& demais, WORD& quantidadeDescontos,
                              std::unique_ptr<REG_ZR_DESCONTO[]>& descontos, WORD& quantidadeRetencoes,
                              std::unique_ptr<REG_ZR_RETENCAO[]>& retencoes, REG_OUTROS_VALORES& outros) const
{
  GetDescontos(nota, quantidadeDescontos, descontos);
  GetRetencoes(nota, quantidadeRetencoes, retencoes);
  GetOutrosValores(nota, outros);
  // The answer comes from this call alone, so an invoice held with both lists empty still gives
  // true.
  return GetValoresNota(nota, demais);
}

bool CValoresFin::GetRegistroEncargos(WORD nota, REG_VALORES_NOTA& registro) const
{
  const REG_VALORES_NOTA* origem = Nota(nota);
  // Unlike the other getters, a miss leaves the caller's record untouched.
  if (origem == nullptr)
    return false;
  registro.regDemais = origem->regDemais;
  registro.descontos = origem->descontos;
  registro.retencoes = origem->retencoes;
  registro.regOutros = origem->regOutros;
  return true;
}

// A list entry counts by being there, even with a zero amount, while a slot needs an amount other
// than zero. The further amounts in regOutros are not looked at.
bool CValoresFin::TemEncargos(WORD nota) const
{
  const REG_VALORES_NOTA* registro = Nota(nota);
  if (registro == nullptr)
    return false;
  if (!registro->descontos.empty() || !registro->retencoes.empty())
    return true;
  for (int slot = 0; slot < QUANTIDADE_SLOTS_RETENCOES; ++slot) {
    if (registro->regDemais.cyValor[slot].int64 != 0)
      return true;
  }
  return false;
}

// Once number 65535 has been reached, a request for a new invoice stores nothing and leaves `nota`
// at 0, because one more would wrap around in a WORD. Callers recognise the refusal by that 0.
void CValoresFin::AlteraNota(WORD& nota, REG_ZR_NOTA_FISCAL regNota)
{
  if (nota == 0) {
    // After the highest number ever held, so a removal's gap never makes
    // the new invoice replace one still held.
    if (m_nNotas == std::numeric_limits<WORD>::max())
      return;
    nota = static_cast<WORD>(m_nNotas + 1);
    regNota.nNota = nota;
    REG_VALORES_NOTA novo;
    novo.nNota = nota;
    novo.regNota = regNota;
    m_mapValoresNota[nota] = std::move(novo);
  } else {
    // Creates the record when the number is not held yet. The number inside regNota is stored as
    // the caller gave it, unlike in the branch above.
    REG_VALORES_NOTA& registro = m_mapValoresNota[nota];
    registro.nNota = nota;
    registro.regNota = regNota;
  }
  // An explicit number may jump ahead: storing 10 when the highest is 3 makes the next new invoice
  // 11.
  m_nNotas = std::max(m_nNotas, nota);
}

void CValoresFin::AdicionaNota(WORD& nota, const REG_VALORES_NOTA& registro)
{
  // Has to come first, since it settles the number and the setters below ignore an invoice that is
  // not held.
  AlteraNota(nota, registro.regNota);
  SetValoresNota(nota, registro.regDemais);
  SetDescontos(nota, static_cast<WORD>(registro.descontos.size()), registro.descontos.data());
  SetRetencoes(nota, static_cast<WORD>(registro.retencoes.size()), registro.retencoes.data());
  SetOutrosValores(nota, registro.regOutros);
}

void CValoresFin::AdicionaNotaEncargos(WORD& nota, const REG_ZR_NOTA_FISCAL& regNota,
                                       const REG_DEMAIS_RETENCOES& demais, WORD quantidadeDescontos,
                                       const REG_ZR_DESCONTO* descontos, WORD quantidadeRetencoes,
                                       const REG_ZR_RETENCAO* retencoes)
{
  AlteraNota(nota, regNota);
  if (nota > 0)
    AtualizaEncargos(nota, demais, quantidadeDescontos, descontos, quantidadeRetencoes, retencoes);
}

// Leaves regOutros alone, so an existing invoice keeps its further amounts.
void CValoresFin::AtualizaEncargos(WORD nota, const REG_DEMAIS_RETENCOES& demais, WORD quantidadeDescontos,
                                   const REG_ZR_DESCONTO* descontos, WORD quantidadeRetencoes,
                                   const REG_ZR_RETENCAO* retencoes)
{
  SetValoresNota(nota, demais);
  SetDescontos(nota, quantidadeDescontos, descontos);
  SetRetencoes(nota, quantidadeRetencoes, retencoes);
}

void CValoresFin::SetValoresNota(WORD nota, const REG_DEMAIS_RETENCOES& demais)
{
  if (REG_VALORES_NOTA* registro = Nota(nota))
    registro->regDemais = demais;
}

void CValoresFin::SetOutrosValores(WORD nota, const REG_OUTROS_VALORES& outros)
{
  if (REG_VALORES_NOTA* registro = Nota(nota))
    registro->regOutros = outros;
}

void CValoresFin::SetDescontos(WORD nota, WORD quantidade, const REG_ZR_DESCONTO* descontos)
{
  if (REG_VALORES_NOTA* registro = Nota(nota))
    registro->descontos = VetorDe(descontos, quantidade);
}

void CValoresFin::SetRetencoes(WORD nota, WORD quantidade, const REG_ZR_RETENCAO* retencoes)
{
  if (REG_VALORES_NOTA* registro = Nota(nota))
    registro->retencoes = VetorDe(retencoes, quantidade);
}

// A number not held is ignored. m_nNotas stays, so after removing 3 from 1, 2 and 3 the next new
// invoice is 4.
void CValoresFin::RemoveNota(WORD nota) { m_mapValoresNota.erase(nota); }

void CValoresFin::SetValorAdiantamento(CY valor)
{
  constexpr WORD kNotaAdiantamento = 1;
  REG_VALORES_NOTA registro;
  registro.nNota = kNotaAdiantamento;
  registro.regNota.nNota = kNotaAdiantamento;
  registro.regNota.cyValorBruto = valor;
  // Replaces the whole record, so charges and withholdings that invoice 1 held are lost, and its
  // net value becomes zero. Other invoices stay.
  m_mapValoresNota[kNotaAdiantamento] = std::move(registro);
  m_nNotas = std::max(m_nNotas, kNotaAdiantamento);
}

// Reads the gross value of invoice 1 however it was stored, so an ordinary invoice 1 answers here
// too.
CY CValoresFin::GetValorAdiantamento() const
{
  const REG_VALORES_NOTA* registro = Nota(1);
  return registro ? CY(registro->regNota.cyValorBruto) : CY{};
}
