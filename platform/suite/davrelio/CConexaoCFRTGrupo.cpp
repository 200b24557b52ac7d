/*
 * Builds a person's record from up to two sources. The plan's parameters decide whether the code
 * goes through a plan account first or straight to the register, and the register then supplies
 * the person type. Inicializa must come before Le, which works on a local record and hands it over
 * only on full success.
 */
#include "davrelio/CConexaoCFRTGrupo.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "davrelio/LeituraDoArmazem.h"
#include "davrelio/PreencheCFRT.h"
#include "servers/cadastro/ArmazemCadastroCFRT.h"
#include "servers/plano/ArmazemPlano.h"

namespace {

// Copies at most `maximo` characters and always ends the text with a zero. The bound M keeps
// strnlen inside an origin that has no terminator; with N = 8, M = 20 and the default maximum, 7
// characters are copied and the zero goes to index 7.
template <std::size_t N, std::size_t M>
void CopiaTexto(char (&destino)[N], const char (&origem)[M], std::size_t maximo = N - 1)
{
  const std::size_t tamanho = strnlen(origem, std::min({M, maximo, N - 1}));
  std::memcpy(destino, origem, tamanho);
  destino[tamanho] = '\0';
}

// The register's own fields where its codes are the plan's.
void PreencheCodigosProprios(LONG codigo, const REG_CFRT_PRINCIPAL& principal, QVCFRT& registro)
{
  registro.numeroConta = codigo;
  registro.codigoCadastro = codigo;
  CopiaTexto(registro.nome, principal.nome);
  CopiaTexto(registro.chave, principal.chave, 10);
  CopiaTexto(registro.codigoTexto, principal.chave, 10);
  CopiaTexto(registro.documento, principal.documento);
}

}  // namespace

HRESULT CConexaoCFRTGrupo::Inicializa(const char* empresa, WORD /*usuario*/, LONG /*sessao*/)
{
  m_empresa = empresa != nullptr ? empresa : "";
  m_inicializada = true;
  return S_OK;
}

HRESULT CConexaoCFRTGrupo::Le(LONG codigo, QVCFRT& registro) const
{
  std::memset(&registro, 0, sizeof registro);
  if (!m_inicializada) return E_UNEXPECTED;
  if (codigo == 0) return CFRT_GRUPO_CODIGO_DESCONHECIDO;
  // Filled in place of `registro`: an account may be found and its person not, and the caller must
  // then still see a zeroed record.
  QVCFRT lido{};
  const HRESULT resultado = LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
    const ArmazemPlano plano(db, m_empresa);
    // With 'S', code 15 reads person 15 directly. Otherwise account 15 is read first, and if its
    // register code is 240, person 240 is read.
    const bool proprios = plano.LeParametros().codigosProprios == 'S';
    LONG cadastro = codigo;
    if (!proprios) {
      const std::optional<_RegContaPS> conta = plano.LeConta(codigo);
      if (!conta) return CFRT_GRUPO_CODIGO_DESCONHECIDO;
      PreencheCFRTDaConta(*conta, lido);
      cadastro = lido.codigoCadastro;
      // An account tied to no register entry is still a success: it keeps the account's data, gets
      // status 'A' and has no person type filled in.
      if (cadastro == 0) {
        lido.situacao = 'A';
        return S_OK;
      }
    }
    const std::optional<PessoaCadastro> pessoa = ArmazemCadastroCFRT(db, m_empresa).LePessoa(cadastro);
    if (!pessoa) return CFRT_GRUPO_CODIGO_DESCONHECIDO;
    if (proprios) PreencheCodigosProprios(codigo, pessoa->principal, lido);
    PreencheTiposCFRT(pessoa->principal.tipo, lido);
    return S_OK;
  });
  if (resultado == S_OK) registro = lido;
  return resultado;
}

void CConexaoCFRTGrupo::Finaliza()
{
  m_empresa.clear();
  m_inicializada = false;
}
