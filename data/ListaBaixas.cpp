#include "data/ListaBaixas.h"

#include <new>
#include <stdexcept>

#include "com/BstrPtr.h"
#include "com/Handles.h"
#include "com/OleAuto.h"

namespace {

// A byte-for-byte copy of `texto` (null for null).
BSTR DuplicaTexto(BSTR texto)
{
  if (texto == nullptr)
    return nullptr;
  BSTR const copia = SysAllocStringByteLen(reinterpret_cast<const char*>(texto), SysStringByteLen(texto));
  if (copia == nullptr)
    throw std::bad_alloc();
  return copia;
}

// The record with its own copy of the original's text.
tagREG_BAIXAPS CopiaComTexto(const tagREG_BAIXAPS& original)
{
  BstrPtr texto(DuplicaTexto(original.texto.Resolve()));
  tagREG_BAIXAPS copia = original;
  copia.texto = BstrSlot{};  // the original's handle stays the original's
  copia.texto.Guarda(texto.get());
  texto.release();
  return copia;
}

}  // namespace

// Delegates, so that the destructor frees what was copied when a later
// copy fails.
CListaBaixas::CListaBaixas(const CListaBaixas& outra) : CListaBaixas()
{
  m_baixas.reserve(outra.m_baixas.size());
  for (const tagREG_BAIXAPS& baixa : outra.m_baixas)
    Add(baixa);
}

CListaBaixas& CListaBaixas::operator=(const CListaBaixas& outra)
{
  if (&outra != this) {
    CListaBaixas copia(outra);
    RemoveAll();
    m_baixas.swap(copia.m_baixas);
  }
  return *this;
}

CListaBaixas::~CListaBaixas() { RemoveAll(); }

int CListaBaixas::Add(const tagREG_BAIXAPS& baixa)
{
  // Copied before the array grows: `baixa` may be one of this list's own.
  tagREG_BAIXAPS copia = CopiaComTexto(baixa);
  try {
    m_baixas.push_back(copia);
  } catch (...) {
    copia.texto.Libera();
    throw;
  }
  return GetSize() - 1;
}

void CListaBaixas::RemoveAll()
{
  for (tagREG_BAIXAPS& baixa : m_baixas)
    baixa.texto.Libera();
  m_baixas.clear();
}

const tagREG_BAIXAPS* CListaBaixas::GetAt(int indice) const
{
  if (indice < 0 || indice >= GetSize())
    throw std::out_of_range("CListaBaixas: index out of range");
  return &m_baixas[static_cast<std::size_t>(indice)];
}

tagREG_BAIXAPS* CListaBaixas::GetAt(int indice)
{
  return const_cast<tagREG_BAIXAPS*>(static_cast<const CListaBaixas&>(*this).GetAt(indice));
}

const tagREG_BAIXAPS* CListaBaixas::GetData() const { return m_baixas.empty() ? nullptr : m_baixas.data(); }

tagREG_BAIXAPS* CListaBaixas::GetData() { return m_baixas.empty() ? nullptr : m_baixas.data(); }
