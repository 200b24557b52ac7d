// CBaseEditMestre: a register edit over one table of the suite's master
// data (histories, document types, bearers): the item's code is the record's
// code and typed as a number; the records are read from the configured
// store. A derived edit turns a record into the item it shows.
#pragma once

#include <string>

#include "davrelio/LeituraDoArmazem.h"
#include "ferulon/CBaseEditCadastro.h"
#include "ferulon/CodigoDigitado.h"
#include "servers/mestres/ArmazemMestres.h"

template <class Registro>
class CBaseEditMestre : public CBaseEditCadastro {
protected:
  // The item of the record with the code.
  virtual ItemCadastro Item(LONG codigo, const Registro& registro) const = 0;
  // The code of a listed record.
  virtual LONG CodigoDe(const Registro& registro) const = 0;

  HRESULT LePorChave(LONG chave, ItemCadastro& item) override
  {
    return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
      const std::optional<Registro> registro = Mestres(db).template Le<Registro>(chave);
      if (!registro) return S_FALSE;
      item = Item(chave, *registro);
      return S_OK;
    });
  }

  HRESULT LePorCodigo(const CString& codigo, ItemCadastro& item) override
  {
    const std::optional<LONG> chave = CodigoDigitado(codigo);
    return chave ? LePorChave(*chave, item) : S_FALSE;
  }

  HRESULT Lista(std::vector<ItemCadastro>& itens) override
  {
    return LeNoArmazemConfigurado([&](const SqliteDb& db) -> HRESULT {
      for (const Registro& registro : Mestres(db).template Lista<Registro>()) itens.push_back(Item(CodigoDe(registro), registro));
      return S_OK;
    });
  }

private:
  ArmazemMestres Mestres(const SqliteDb& db) const { return ArmazemMestres(db, std::string(static_cast<const char*>(GetEmpresa()))); }
};
