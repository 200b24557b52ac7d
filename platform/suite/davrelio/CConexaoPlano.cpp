#include "davrelio/CConexaoPlano.h"

#include <cstring>

#include "com/Criacao.h"

CConexaoPlano::~CConexaoPlano() { Finaliza(); }

HRESULT CConexaoPlano::Inicializa(const CString& empresa, WORD usuario, LONG sessao, char tipo, char /*opcao1*/,
                                  char /*opcao2*/)
{
  Finaliza();
  IQVPQ_Plano* plano = nullptr;
  const HRESULT criado =
      CoCreateInstance(CLSID_QVPQ_Plano, nullptr, CLSCTX_ALL, IID_IQVPQ_Plano, reinterpret_cast<void**>(&plano));
  if (FAILED(criado))
    return criado;
  REG_INICIALIZA_PS registro{};
  std::strncpy(registro.empresa, empresa, sizeof registro.empresa - 1);
  registro.usuario = usuario;
  registro.sessao = sessao;
  registro.tipo = tipo;
  const HRESULT iniciado = plano->Inicializa(registro);
  if (FAILED(iniciado)) {
    plano->Release();
    return iniciado;
  }
  m_pPlano = plano;
  return S_OK;
}

void CConexaoPlano::Finaliza()
{
  if (m_pPlano != nullptr) {
    m_pPlano->Release();
    m_pPlano = nullptr;
  }
}
