#include "servers/filial/ArmazemFilial.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "servers/store/Consulta.h"
#include "servers/store/ImagemRegistro.h"
#include "servers/store/LeituraArmazem.h"

namespace {

// A record holding only the code and the name (cut to its field).
REG_FILIAL RegistroDoNome(WORD codigo, std::string_view nome)
{
  REG_FILIAL filial{};
  filial.codigo = codigo;
  std::memcpy(filial.nome, nome.data(), std::min(nome.size(), sizeof filial.nome - 1));
  return filial;
}

}  // namespace

std::optional<REG_FILIAL> ArmazemFilial::LeFilial(WORD codigo) const
{
  Consulta consulta(db_, "SELECT nome, imagem FROM filial WHERE empresa = ? AND codigo = ?", empresa_, codigo);
  if (!consulta.Proxima())
    return std::nullopt;
  const std::string imagem = consulta.Blob(1);
  if (imagem.size() != sizeof(REG_FILIAL))
    return RegistroDoNome(codigo, consulta.Blob(0));
  return RegistroDe<REG_FILIAL>(imagem);
}

std::vector<WORD> ArmazemFilial::Codigos() const
{
  Consulta consulta(db_, "SELECT codigo FROM filial WHERE empresa = ? ORDER BY codigo", empresa_);
  std::vector<WORD> codigos;
  while (consulta.Proxima())
    codigos.push_back(static_cast<WORD>(consulta.Inteiro(0)));
  return codigos;
}

bool ArmazemFilial::GravaFilial(const REG_FILIAL& filial) const
{
  const std::string_view nome(filial.nome, strnlen(filial.nome, sizeof filial.nome));
  return Consulta(db_, "INSERT OR REPLACE INTO filial (empresa, codigo, nome, imagem) VALUES (?, ?, ?, ?)", empresa_,
                  filial.codigo, nome, ImagemDe(filial).imagem)
      .Executa();
}

bool ArmazemFilial::DefineCalendario(WORD codigo, signed char calendario) const
{
  std::optional<REG_FILIAL> filial = LeFilial(codigo);
  if (!filial)
    return false;
  filial->calendario = calendario;
  return GravaFilial(*filial);
}

std::optional<REG_PERIODO_FILIAL> ArmazemFilial::LePeriodo() const
{
  Consulta consulta(db_, "SELECT imagem FROM periodo WHERE empresa = ?", empresa_);
  return LeRegistro<REG_PERIODO_FILIAL>(consulta);
}

bool ArmazemFilial::GravaPeriodo(WORD primeiraData, WORD ultimaData, WORD ultimoMesFechado) const
{
  REG_PERIODO_FILIAL periodo{};
  periodo.primeiraData = primeiraData;
  periodo.ultimaData = ultimaData;
  periodo.primeiraDataCopia = primeiraData;
  periodo.ultimaDataCopia = ultimaData;
  periodo.ultimoMesFechado = ultimoMesFechado;
  return Consulta(db_, "INSERT OR REPLACE INTO periodo (empresa, imagem) VALUES (?, ?)", empresa_,
                  ImagemDe(periodo).imagem)
      .Executa();
}
