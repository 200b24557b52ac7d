/*
 * Copies one message of the kept company from the store into a fixed-size record. Le zeroes the
 * record first, and both the "not found" answer and the text's terminator rely on that.
 */
#include "davrelio/CConexaoMensagem.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "servers/mestres/ArmazemMensagens.h"
#include "davrelio/LeituraDoArmazem.h"

HRESULT CConexaoMensagem::Inicializa(const CString& empresa, WORD /*usuario*/, LONG /*sessao*/)
{
  m_strEmpresa = empresa;
  m_bInicializada = true;
  return S_OK;
}

HRESULT CConexaoMensagem::Le(WORD codigo, _REG_MENSAGEMPS* registro) const
{
  if (registro == nullptr)
    return E_POINTER;
  *registro = _REG_MENSAGEMPS{};
  if (!m_bInicializada)
    return E_UNEXPECTED;
  return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const std::optional<std::string> texto =
        ArmazemMensagens(db, std::string(static_cast<const char*>(m_strEmpresa))).LeMensagem(codigo);
    if (!texto)
      return S_FALSE;
    registro->codigo = codigo;
    // One byte is held back for the terminator, which the earlier zeroing already put there: a
    // text of 1500 bytes is cut to 1023, and byte 1023 stays zero.
    const std::size_t tamanho = std::min(texto->size(), sizeof registro->texto - 1);
    std::memcpy(registro->texto, texto->data(), tamanho);
    return S_OK;
  });
}

void CConexaoMensagem::Finaliza()
{
  m_strEmpresa.Empty();
  m_bInicializada = false;
}
