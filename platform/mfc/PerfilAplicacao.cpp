// The application profile of CWinApp.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "mfc/CWinThread.h"

// Joins section and entry with a newline and lowers the case, so look-ups ignore case: "Tela" and
// "Largura" give "tela\nlargura". The separator keeps "ab" + "c" apart from "a" + "bc"; a null
// name counts as empty.
std::string CWinApp::Chave(LPCSTR secao, LPCSTR entrada)
{
  std::string chave = std::string(secao != nullptr ? secao : "") + '\n' + (entrada != nullptr ? entrada : "");
  // The parameter is unsigned because std::tolower is undefined for negative values, which
  // accented letters can have as plain char.
  std::transform(chave.begin(), chave.end(), chave.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return chave;
}

// A value stored under another type counts as missing, so the getters fall back to their defaults.
// The result points into m_perfil: use it before the entry is erased or rewritten.
const CWinApp::ValorPerfil* CWinApp::Le(LPCSTR secao, LPCSTR entrada, ValorPerfil::Tipo tipo) const
{
  const auto it = m_perfil.find(Chave(secao, entrada));
  return it != m_perfil.end() && it->second.tipo == tipo ? &it->second : nullptr;
}

UINT CWinApp::GetProfileInt(LPCSTR secao, LPCSTR entrada, int padrao) const
{
  const ValorPerfil* v = Le(secao, entrada, ValorPerfil::Tipo::Inteiro);
  return static_cast<UINT>(v != nullptr ? v->inteiro : padrao);
}

BOOL CWinApp::WriteProfileInt(LPCSTR secao, LPCSTR entrada, int valor)
{
  ValorPerfil& v = m_perfil[Chave(secao, entrada)];
  // Replaces the whole value, type included, so a text kept under the same key is no longer found.
  v = ValorPerfil{ValorPerfil::Tipo::Inteiro, valor, {}, {}};
  return TRUE;
}

CString CWinApp::GetProfileString(LPCSTR secao, LPCSTR entrada, LPCSTR padrao) const
{
  const ValorPerfil* v = Le(secao, entrada, ValorPerfil::Tipo::Texto);
  return v != nullptr ? v->texto : CString(padrao);
}

BOOL CWinApp::WriteProfileString(LPCSTR secao, LPCSTR entrada, LPCSTR valor)
{
  // A null text deletes the entry, whatever its type, and succeeds even when there was none.
  if (valor == nullptr) {
    m_perfil.erase(Chave(secao, entrada));
    return TRUE;
  }
  m_perfil[Chave(secao, entrada)] = ValorPerfil{ValorPerfil::Tipo::Texto, 0, CString(valor), {}};
  return TRUE;
}

// On TRUE the caller owns the array and must release it with delete[]. An empty value still gives
// a one-byte array with size 0, so a non-null pointer means found.
BOOL CWinApp::GetProfileBinary(LPCSTR secao, LPCSTR entrada, BYTE** dados, UINT* tamanho) const
{
  *dados = nullptr;
  *tamanho = 0;
  const ValorPerfil* v = Le(secao, entrada, ValorPerfil::Tipo::Binario);
  if (v == nullptr) return FALSE;
  *tamanho = static_cast<UINT>(v->binario.size());
  *dados = new BYTE[std::max<std::size_t>(1, v->binario.size())];
  std::copy(v->binario.begin(), v->binario.end(), *dados);
  return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCSTR secao, LPCSTR entrada, const BYTE* dados, UINT tamanho)
{
  m_perfil[Chave(secao, entrada)] = ValorPerfil{ValorPerfil::Tipo::Binario, 0, {}, std::vector<BYTE>(dados, dados + tamanho)};
  return TRUE;
}
