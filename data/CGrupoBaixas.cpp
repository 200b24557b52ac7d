/*
 * Keeps the six parallel collections of a settlement group in step. The adding methods are
 * layered: the fuller ones store their own parts and pass the rest down, ending in AdicionaBaixa,
 * whose index is the answer. Copying and clearing work on all six collections together. The
 * getters hand out copies or bounded views, and the tests at the end look only at the first
 * settlement.
 */
#include "data/CGrupoBaixas.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int kCrescimento = 50;  // growth step of every collection

}  // namespace

// The collections start empty anyway; Limpa is called for the growth step it gives them.
CGrupoBaixas::CGrupoBaixas() { Limpa(); }

CGrupoBaixas::CGrupoBaixas(const CGrupoBaixas& outro) : CGrupoBaixas() { CopiaDe(outro); }

CGrupoBaixas& CGrupoBaixas::operator=(const CGrupoBaixas& outro)
{
  // Without this test, assigning a group to itself would empty it before it could be copied.
  if (&outro != this) {
    Limpa();
    CopiaDe(outro);
  }
  return *this;
}

// Expects an empty target: the loops append, so values, accounts and texts already present would
// stay in front and shift every index. Both callers clear the group first.
void CGrupoBaixas::CopiaDe(const CGrupoBaixas& outro)
{
  if (outro.m_baixas.GetSize() == 0)
    return;
  m_baixas = outro.m_baixas;
  m_titulos.Copy(outro.m_titulos);
  m_chaves.Copy(outro.m_chaves);
  for (int i = 0; i < outro.m_valores.GetSize(); ++i)
    m_valores.Add(outro.m_valores[i]);
  for (int i = 0; i < outro.m_contas.GetSize(); ++i)
    m_contas.Add(outro.m_contas[i]);
  for (int i = 0; i < outro.m_textos.GetSize(); ++i)
    m_textos.Add(outro.m_textos[i]);
}

void CGrupoBaixas::Limpa()
{
  // Size zero empties the collection and sets its growth step in the same call.
  m_chaves.SetSize(0, kCrescimento);
  m_baixas.RemoveAll();
  m_titulos.SetSize(0, kCrescimento);
  m_textos.SetSize(0, kCrescimento);
  m_valores.SetSize(0, kCrescimento);
  m_contas.SetSize(0, kCrescimento);
}

int CGrupoBaixas::AdicionaBaixa(const tagREG_BAIXAPS& baixa) { return m_baixas.Add(baixa); }

// The answer is the settlement's index, which is the title's only if every settlement had a title.
// After three calls of AdicionaBaixa, the first title gets index 0 and its settlement index 3.
int CGrupoBaixas::AdicionaTitulo(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo)
{
  m_titulos.Add(titulo);
  return AdicionaBaixa(baixa);
}

int CGrupoBaixas::AdicionaItem(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, const CString& texto,
                               const CValoresFin& valores, const CContaFin& conta)
{
  m_textos.Add(texto);
  m_contas.Add(conta);
  m_valores.Add(valores);
  return AdicionaTitulo(baixa, titulo);
}

int CGrupoBaixas::AdicionaBaixaChave(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, LONG chave1,
                                     LONG chave2, LONG chave3, WORD chave4)
{
  AdicionaChave(chave1, chave2, chave3, chave4);
  return AdicionaTitulo(baixa, titulo);
}

// The one adding method that fills all six collections.
int CGrupoBaixas::AdicionaBaixaTitulo(const tagREG_BAIXAPS& baixa, const tagREG_RECPAGPS& titulo, LONG chave1,
                                      LONG chave2, LONG chave3, WORD chave4, const CString& texto,
                                      const CValoresFin& valores, const CContaFin& conta)
{
  AdicionaChave(chave1, chave2, chave3, chave4);
  return AdicionaItem(baixa, titulo, texto, valores, conta);
}

void CGrupoBaixas::AdicionaChave(LONG chave1, LONG chave2, LONG chave3, WORD chave4)
{
  m_chaves.Add(REG_CHAVE_BAIXA{chave1, chave2, chave3, chave4});
}

void CGrupoBaixas::LimpaChaves()
{
  // Emptying first is what discards the old keys; resizing alone would keep those that still fit.
  m_chaves.SetSize(0, kCrescimento);
  m_chaves.SetSize(m_baixas.GetSize(), kCrescimento);  // new keys are zero
}

void CGrupoBaixas::SetChaves(std::span<const REG_CHAVE_BAIXA> chaves)
{
  // The old keys are gone after this call, so the span must not view this group's own keys.
  LimpaChaves();
  // With 3 settlements, 5 keys store the first 3 and ignore the rest; 2 keys leave the third one
  // zero.
  const std::size_t quantas = std::min(chaves.size(), static_cast<std::size_t>(m_chaves.GetSize()));
  std::copy_n(chaves.begin(), quantas, m_chaves.GetData());
}

WORD CGrupoBaixas::GetQtdeBaixas() const { return static_cast<WORD>(m_baixas.GetSize()); }

WORD CGrupoBaixas::GetQtdeTitulos() const { return static_cast<WORD>(m_titulos.GetSize()); }

tagREG_RECPAGPS CGrupoBaixas::GetTitulo(int indice) const
{
  if (indice < 0 || indice >= m_titulos.GetSize())
    return tagREG_RECPAGPS{};
  return m_titulos[indice];
}

void CGrupoBaixas::GetListas(int& quantidade, std::unique_ptr<tagREG_RECPAGPS[]>& titulos,
                             std::unique_ptr<tagREG_BAIXAPS[]>& baixas) const
{
  quantidade = m_baixas.GetSize();
  titulos.reset();
  baixas.reset();
  if (quantidade <= 0)
    return;
  const auto total = static_cast<std::size_t>(quantidade);
  // Both arrays are built aside and handed over only when complete; if an allocation throws, the
  // caller's pointers are both null.
  auto novosTitulos = std::make_unique<tagREG_RECPAGPS[]>(total);  // zeroed
  auto novasBaixas = std::make_unique<tagREG_BAIXAPS[]>(total);
  // Settlements added without a title make this list the shorter one: with 3 settlements and 1
  // title, one title is copied and the other two stay zero.
  const std::size_t comTitulo = std::min(total, static_cast<std::size_t>(m_titulos.GetSize()));
  std::copy_n(m_titulos.GetData(), comTitulo, novosTitulos.get());
  std::copy_n(m_baixas.GetData(), total, novasBaixas.get());
  titulos = std::move(novosTitulos);
  baixas = std::move(novasBaixas);
}

REG_CHAVE_BAIXA CGrupoBaixas::GetChave(int indice) const
{
  if (indice < 0 || indice >= m_chaves.GetSize())
    return REG_CHAVE_BAIXA{};
  return m_chaves[indice];
}

CValoresFin CGrupoBaixas::GetValores(int indice) const
{
  // Only the empty case is handled here; any other index goes to the array's own check, unlike
  // GetTitulo, GetChave and GetTexto, which answer an empty value.
  if (m_valores.IsEmpty())
    return CValoresFin();
  return m_valores[indice];
}

CContaFin CGrupoBaixas::GetContaFin(int indice) const
{
  if (m_contas.IsEmpty())
    return CContaFin();
  return m_contas[indice];
}

CString CGrupoBaixas::GetTexto(int indice) const
{
  if (indice < 0 || indice >= m_textos.GetSize())
    return CString("");
  return m_textos[indice];
}

bool CGrupoBaixas::VerificaIndicador() const
{
  if (m_baixas.GetSize() == 0)
    return false;
  const char indicador = m_baixas.GetAt(0)->indicador;
  // The 1 is the numeric value one, not the digit '1'.
  return indicador == 1 || indicador == 'S' || indicador == 's';
}

bool CGrupoBaixas::VerificaTipo(char tipo) const
{
  if (m_baixas.GetSize() == 0)
    return false;
  const tagREG_BAIXAPS& primeira = *m_baixas.GetAt(0);
  // Upper case only, unlike VerificaIndicador: an 's' in agendada does not count.
  return primeira.agendada == 'S' && primeira.marca291 != 'S' && primeira.tipoGrupo == tipo;
}

bool CGrupoBaixas::VerificaMarca() const
{
  return m_baixas.GetSize() != 0 && m_baixas.GetAt(0)->marcaCompensacao == 'S';
}
